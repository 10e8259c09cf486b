/*
 * Wraps a Firebird attachment behind db::Connection. Each statement is prepared, bound, run and
 * decoded through the Impl helpers, in a transaction of its own unless a Transaction has put one
 * in Impl::open. bind picks input types from the values and lets the server convert them. describe
 * widens integers and floats so that decodeRow reads few layouts, and text crosses as WIN1252
 * bytes. Firebird failures become db::Error; a lost connection marks the attachment so the next
 * statement reattaches first.
 */
#include "db/connection.h"

#include "util/win1252.h"

#include <QFileInfo>
#include <cstring>
#include <stdexcept>
#include <firebird/Interface.h>
#include <vector>

using namespace Firebird;

namespace db {

namespace {

constexpr unsigned kDialect = 3;
// Firebird character-set ids as the metadata reports them; kCharsetNone is not tested anywhere, so
// NONE text falls through to WIN1252 decoding.
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetWin1252 = 53;

IMaster* master() {
    // Fetched once and kept for the process; every interface below comes from it.
    static IMaster* m = fb_get_master_interface();
    return m;
}

// Status wrapper that turns failures into db::Error with the GDS code and the server text.
class Status {
public:
    // Each Status owns one status object, disposed with it; passing &st hands the throwing wrapper
    // to a call, so a failing Firebird call raises FbException instead of returning a code.
    Status() : m_raw(master()->getStatus()), m_wrapper(m_raw) {}
    ~Status() { m_raw->dispose(); }
    ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    IStatus* m_raw;
    ThrowStatusWrapper m_wrapper;
};

// The status vector read whole: every GDS code (the first names the failure, later ones
// its circumstances) and the operating system's error number, which tells a full disk
// from a read-only file.
Error toError(const FbException& e, const QString& sql) {
    // The vector is a run of (kind, value) entries ended by isc_arg_end; only cstring arguments
    // carry two words (length and pointer), which is why they skip two.
    const intptr_t* v = e.getStatus()->getErrors();
    QList<long> codes;
    int osError = 0;
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_cstring) {
            p += 2;
            continue;
        }
        if (kind == isc_arg_gds)
            codes.append(static_cast<long>(*p));
        else if (kind == isc_arg_unix)
            osError = static_cast<int>(*p);
        ++p;
    }
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof(buf), e.getStatus());
    // The first GDS code becomes the primary code, 0 when there is none; the formatted text is
    // limited to the buffer's size.
    return Error(codes.isEmpty() ? 0 : codes.first(), QString::fromUtf8(buf), sql, codes,
                 osError);
}

// UTF8 and UNICODE_FSS are read as UTF-8, OCTETS byte for byte as Latin-1, and every other charset
// as WIN1252.
QString decodeText(const char* data, unsigned len, unsigned charset) {
    if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
        return QString::fromUtf8(data, qsizetype(len));
    if (charset == kCharsetOctets) return QString::fromLatin1(data, qsizetype(len));
    return win1252::decode(data, qsizetype(len));
}

// Text with no WIN1252 form is refused before it reaches the server, with an error naming the
// first such character and its code point padded to four hex digits; the whole message is
// upper-cased.
QByteArray encodeText(const QString& text, const QString& sql) {
    auto bytes = win1252::encode(text);
    if (!bytes) {
        const QChar c = win1252::firstUnencodable(text);
        throw Error(gds::transliterationFailed,
                    QStringLiteral("O caractere \"%1\" (U+%2) não pode ser gravado no banco de "
                                   "dados, que usa o conjunto de caracteres WIN1252.")
                        .arg(c)
                        .arg(c.unicode(), 4, 16, QChar(u'0'))
                        .toUpper(),
                    sql);
    }
    return *bytes;
}

// Builds the transaction parameter block: read-write and waiting on lock conflicts, with read
// committed plus record versions by default, or concurrency (snapshot) when asked.
struct Tpb {
    IXpbBuilder* xpb;
    explicit Tpb(ThrowStatusWrapper* st, bool snapshot = false) {
        xpb = master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        xpb->insertTag(st, isc_tpb_write);
        if (snapshot) {
            xpb->insertTag(st, isc_tpb_concurrency);
        } else {
            xpb->insertTag(st, isc_tpb_read_committed);
            xpb->insertTag(st, isc_tpb_rec_version);
        }
        xpb->insertTag(st, isc_tpb_wait);
    }
    // The builder is disposed with the struct, so its buffer may be passed to startTransaction
    // only while the Tpb lives.
    ~Tpb() { xpb->dispose(); }
};

// memcpy keeps these reads and writes valid at any offset the message layout gives, aligned or
// not.
template <typename T> T read(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T> void write(unsigned char* p, T v) { std::memcpy(p, &v, sizeof v); }

} // namespace

struct Connection::Impl {
    IProvider* provider = master()->getDispatcher();
    IAttachment* att = nullptr;
    ITransaction* open = nullptr; // the Transaction in progress, if any
    bool lost = false;            // the server dropped the attachment; reattach on next use
    ~Impl() {
        // A transaction still open is rolled back before detaching; when detach fails, the
        // attachment is only released.
        rollbackOpen();
        if (att) {
            Status st;
            try {
                att->detach(&st);
            } catch (const FbException&) {
                att->release();
            }
        }
        provider->release();
    }

    void rollbackOpen() {
        if (!open) return;
        Status st;
        try {
            open->rollback(&st);
        } catch (const FbException&) {
            open->release();
        }
        open = nullptr;
    }

    // Parameters for attaching or creating: user, password, connection charset and dialect;
    // creating also sets the database's default charset and an 8192-byte page size. The caller
    // disposes the builder.
    IXpbBuilder* dpb(ThrowStatusWrapper* st, const Connection& c, bool creating) {
        IXpbBuilder* b =
            master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        b->insertString(st, isc_dpb_user_name, c.userName.toUtf8().constData());
        b->insertString(st, isc_dpb_password, c.password.toUtf8().constData());
        b->insertString(st, isc_dpb_lc_ctype, charset);
        b->insertInt(st, isc_dpb_sql_dialect, kDialect);
        if (creating) {
            b->insertString(st, isc_dpb_set_db_charset, charset);
            b->insertInt(st, isc_dpb_page_size, 8192);
        }
        return b;
    }

    // Reads a whole blob.
    QByteArray readBlob(ThrowStatusWrapper* st, ITransaction* tra, ISC_QUAD id) {
        // Segments are appended until getSegment returns anything but OK or SEGMENT, which
        // includes the end of the blob.
        QByteArray out;
        IBlob* blob = att->openBlob(st, tra, &id, 0, nullptr);
        char buf[32768];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(st, sizeof buf, buf, &got);
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                out.append(buf, got);
            else
                break;
        }
        blob->close(st);
        return out;
    }

    ISC_QUAD writeBlob(ThrowStatusWrapper* st, ITransaction* tra, const QByteArray& data) {
        ISC_QUAD id;
        IBlob* blob = att->createBlob(st, tra, &id, 0, nullptr);
        // Written in pieces of at most 32000 bytes, so 70000 bytes go as 32000, 32000 and 6000;
        // empty data gives an empty blob whose id is still returned.
        for (qsizetype pos = 0; pos < data.size(); pos += 32000) {
            const auto len = static_cast<unsigned>(std::min<qsizetype>(32000, data.size() - pos));
            blob->putSegment(st, len, data.constData() + pos);
        }
        blob->close(st);
        return id;
    }

    // Builds the input message for the given values, in types that match the values;
    // the server converts them to the parameters' declared types.
    struct Input {
        // Owns the metadata built for one call; the buffer lives as long as the Input, which must
        // outlive the execute that reads it.
        IMessageMetadata* meta = nullptr;
        std::vector<unsigned char> buffer;
        ~Input() {
            if (meta) meta->release();
        }
    };

    void bind(ThrowStatusWrapper* st, ITransaction* tra, IStatement* stmt,
              const QList<Value>& params, const QString& sql, Input& in) {
        // The statement's placeholder count must equal the number of values given; a mismatch is
        // reported before anything is sent.
        IMessageMetadata* declared = stmt->getInputMetadata(st);
        const unsigned count = declared->getCount(st);
        if (count != static_cast<unsigned>(params.size())) {
            declared->release();
            throw Error(0,
                        QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2.")
                            .arg(count)
                            .arg(params.size()),
                        sql);
        }
        // With no parameters the declared metadata is kept as is and the buffer stays empty, so
        // callers pass a null buffer.
        if (count == 0) {
            in.meta = declared;
            return;
        }
        std::vector<QByteArray> texts(count);
        IMetadataBuilder* b = declared->getBuilder(st);
        for (unsigned i = 0; i < count; ++i) {
            const Value& v = params[int(i)];
            // Types carry the nullable flag in bit 0; it is masked off for comparison and set (+1)
            // on every type built below, so every input can carry a null indicator.
            const unsigned declaredType = declared->getType(st, i) & ~1u;
            switch (v.kind()) {
            case Value::Kind::Null: break; // keep the declared type, set the null flag
            case Value::Kind::Integer:
                b->setType(st, i, SQL_INT64 + 1);
                b->setLength(st, i, sizeof(ISC_INT64));
                b->setScale(st, i, 0);
                break;
            // Money goes as a 64-bit integer with scale -2, so 12.34 is sent as 1234 cents.
            case Value::Kind::Money:
                b->setType(st, i, SQL_INT64 + 1);
                b->setLength(st, i, sizeof(ISC_INT64));
                b->setScale(st, i, -2);
                break;
            case Value::Kind::Real:
                b->setType(st, i, SQL_DOUBLE + 1);
                b->setLength(st, i, sizeof(double));
                b->setScale(st, i, 0);
                break;
            case Value::Kind::Date:
                b->setType(st, i, SQL_TYPE_DATE + 1);
                b->setLength(st, i, sizeof(ISC_DATE));
                break;
            case Value::Kind::Timestamp:
                b->setType(st, i, SQL_TIMESTAMP + 1);
                b->setLength(st, i, sizeof(ISC_TIMESTAMP));
                break;
            case Value::Kind::Text:
                // Encoded in the first pass because the VARCHAR length depends on the byte count;
                // an unencodable character therefore fails before any blob is written.
                texts[i] = encodeText(v.toText(), sql);
                if (declaredType == SQL_BLOB) {
                    b->setType(st, i, SQL_BLOB + 1);
                    b->setSubType(st, i, 1);
                } else {
                    b->setType(st, i, SQL_VARYING + 1);
                    // An empty string still declares a length of 1 and then sends a byte count of
                    // 0.
                    b->setLength(st, i, std::max<unsigned>(1, unsigned(texts[i].size())));
                    b->setCharSet(st, i, kCharsetWin1252);
                }
                break;
            case Value::Kind::Bytes:
                b->setType(st, i, SQL_BLOB + 1);
                b->setSubType(st, i, 0);
                break;
            }
        }
        in.meta = b->getMetadata(st);
        b->release();
        declared->release();
        // The message buffer is zeroed, then each value is written at the offset the built
        // metadata gives it.
        in.buffer.assign(in.meta->getMessageLength(st), 0);
        unsigned char* buf = in.buffer.data();
        IUtil* util = master()->getUtilInterface();
        for (unsigned i = 0; i < count; ++i) {
            const Value& v = params[int(i)];
            unsigned char* p = buf + in.meta->getOffset(st, i);
            // The null indicator is -1 for null and 0 otherwise; a null parameter's data area
            // stays zero.
            write<short>(buf + in.meta->getNullOffset(st, i), v.isNull() ? -1 : 0);
            switch (v.kind()) {
            case Value::Kind::Null: break;
            case Value::Kind::Integer: write<ISC_INT64>(p, v.toInt()); break;
            case Value::Kind::Money: write<ISC_INT64>(p, v.toMoney().cents()); break;
            case Value::Kind::Real: break; // not used for parameters of this system
            case Value::Kind::Date: {
                const QDate d = v.toDate();
                write<ISC_DATE>(p, util->encodeDate(d.year(), d.month(), d.day()));
                break;
            }
            case Value::Kind::Timestamp: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date =
                    util->encodeDate(dt.date().year(), dt.date().month(), dt.date().day());
                // Qt milliseconds become Firebird's ten-thousandths of a second: 250 ms is encoded
                // as 2500.
                ts.timestamp_time = util->encodeTime(dt.time().hour(), dt.time().minute(),
                                                     dt.time().second(), dt.time().msec() * 10);
                write<ISC_TIMESTAMP>(p, ts);
                break;
            }
            case Value::Kind::Text:
                // Text for a blob parameter is stored in a new text blob inside the statement's
                // transaction and its id is bound; otherwise it is a VARCHAR, a two-byte length
                // followed by the bytes.
                if ((in.meta->getType(st, i) & ~1u) == SQL_BLOB) {
                    write<ISC_QUAD>(p, writeBlob(st, tra, texts[i]));
                } else {
                    write<ISC_USHORT>(p, ISC_USHORT(texts[i].size()));
                    std::memcpy(p + sizeof(ISC_USHORT), texts[i].constData(), texts[i].size());
                }
                break;
            case Value::Kind::Bytes: write<ISC_QUAD>(p, writeBlob(st, tra, v.toBytes())); break;
            }
        }
    }

    // Output message with integers widened to 64 bits; everything else as declared.
    struct Output {
        IMessageMetadata* meta = nullptr;
        QList<Column> columns;
        std::vector<unsigned char> buffer;
        // Kept from the declared metadata because decodeRow picks each column's text decoding from
        // it.
        std::vector<unsigned> charsets;
        // Layout of the output message, read once rather than per value.
        std::vector<unsigned> offsets, nullOffsets, types, lengths;
        ~Output() {
            if (meta) meta->release();
        }
    };

    // SHORT, LONG and INT64 are all fetched as INT64, and FLOAT, DOUBLE and D_FLOAT as DOUBLE, so
    // decodeRow reads only those two numeric layouts.
    void describe(ThrowStatusWrapper* st, IStatement* stmt, Output& out) {
        IMessageMetadata* declared = stmt->getOutputMetadata(st);
        const unsigned count = declared->getCount(st);
        IMetadataBuilder* b = declared->getBuilder(st);
        for (unsigned i = 0; i < count; ++i) {
            Column c;
            c.name = QString::fromUtf8(declared->getAlias(st, i));
            c.field = QString::fromUtf8(declared->getField(st, i));
            c.relation = QString::fromUtf8(declared->getRelation(st, i));
            c.nullable = declared->isNullable(st, i);
            c.scale = declared->getScale(st, i);
            const unsigned type = declared->getType(st, i) & ~1u;
            const unsigned charset = declared->getCharSet(st, i);
            out.charsets.push_back(charset);
            switch (type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // A negative scale marks a fixed-point column, reported as Money: NUMERIC(15,2)
                // has scale -2.
                c.type = c.scale < 0 ? Column::Type::Money : Column::Type::Integer;
                b->setType(st, i, SQL_INT64 + 1);
                b->setLength(st, i, sizeof(ISC_INT64));
                break;
            case SQL_BOOLEAN:
                c.type = Column::Type::Integer;
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                c.type = Column::Type::Real;
                b->setType(st, i, SQL_DOUBLE + 1);
                b->setLength(st, i, sizeof(double));
                break;
            case SQL_TEXT:
            case SQL_VARYING: {
                c.type = Column::Type::Text;
                // The declared length is in bytes; dividing by the charset's widest character
                // gives characters, so VARCHAR(50) in UTF8 is 200 bytes and size 50.
                const unsigned bytesPerChar =
                    (charset == kCharsetUtf8) ? 4 : (charset == kCharsetUnicodeFss ? 3 : 1);
                c.size = int(declared->getLength(st, i) / bytesPerChar);
                break;
            }
            case SQL_TYPE_DATE: c.type = Column::Type::Date; break;
            case SQL_TIMESTAMP: c.type = Column::Type::Timestamp; break;
            case SQL_TYPE_TIME:
                // TIME columns are reported as Other but decoded as hh:mm:ss text, without
                // fractions.
                c.type = Column::Type::Other;
                break;
            case SQL_BLOB:
                // Subtype 1 is a text blob, decoded with the column's charset; any other subtype
                // stays bytes.
                c.type = declared->getSubType(st, i) == 1 ? Column::Type::TextBlob
                                                          : Column::Type::BinaryBlob;
                break;
            default:
                c.type = Column::Type::Other;
                break;
            }
            out.columns.append(c);
        }
        out.meta = b->getMetadata(st);
        b->release();
        declared->release();
        out.buffer.assign(out.meta->getMessageLength(st), 0);
        // Read from the built metadata, not the declared one, since widening columns moves the
        // offsets.
        for (unsigned i = 0; i < count; ++i) {
            out.offsets.push_back(out.meta->getOffset(st, i));
            out.nullOffsets.push_back(out.meta->getNullOffset(st, i));
            out.types.push_back(out.meta->getType(st, i) & ~1u);
            out.lengths.push_back(out.meta->getLength(st, i));
        }
    }

    Row decodeRow(ThrowStatusWrapper* st, ITransaction* tra, Output& out) {
        Row row;
        row.reserve(out.columns.size());
        const unsigned char* buf = out.buffer.data();
        IUtil* util = master()->getUtilInterface();
        for (int i = 0; i < out.columns.size(); ++i) {
            const unsigned ui = unsigned(i);
            // A non-zero null indicator appends an empty Value, so positions in the row still
            // match the columns.
            if (read<short>(buf + out.nullOffsets[ui])) {
                row.append(Value());
                continue;
            }
            const unsigned char* p = buf + out.offsets[ui];
            const unsigned type = out.types[ui];
            const Column& c = out.columns[i];
            switch (type) {
            case SQL_INT64: {
                const auto raw = read<ISC_INT64>(p);
                // The raw integer keeps the column's scale: 1234 at scale -2 stands for 12.34.
                row.append(c.scale < 0 ? Value(Money::fromScaled(raw, c.scale)) : Value(qint64(raw)));
                break;
            }
            case SQL_BOOLEAN: row.append(Value(qint64(*p ? 1 : 0))); break;
            case SQL_DOUBLE: row.append(Value(read<double>(p))); break;
            // CHAR data is fixed-length and decoded with its padding; VARCHAR starts with a
            // two-byte byte count.
            case SQL_TEXT:
                row.append(Value(decodeText(reinterpret_cast<const char*>(p),
                                            out.lengths[ui], out.charsets[ui])));
                break;
            case SQL_VARYING:
                row.append(Value(decodeText(reinterpret_cast<const char*>(p) + sizeof(ISC_USHORT),
                                            read<ISC_USHORT>(p), out.charsets[ui])));
                break;
            case SQL_TYPE_DATE: {
                unsigned y, m, d;
                util->decodeDate(read<ISC_DATE>(p), &y, &m, &d);
                row.append(Value(QDate(int(y), int(m), int(d))));
                break;
            }
            case SQL_TIMESTAMP: {
                const auto ts = read<ISC_TIMESTAMP>(p);
                unsigned y, mo, d, h, mi, s, f;
                util->decodeDate(ts.timestamp_date, &y, &mo, &d);
                util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
                row.append(Value(QDateTime(QDate(int(y), int(mo), int(d)),
                                           QTime(int(h), int(mi), int(s), int(f / 10)))));
                break;
            }
            case SQL_TYPE_TIME: {
                unsigned h, mi, s, f;
                util->decodeTime(read<ISC_TIME>(p), &h, &mi, &s, &f);
                row.append(Value(QTime(int(h), int(mi), int(s)).toString(QStringLiteral("hh:mm:ss"))));
                break;
            }
            case SQL_BLOB: {
                // Blob contents are read whole, in the statement's transaction, while the cursor
                // is still open.
                const QByteArray data = readBlob(st, tra, read<ISC_QUAD>(p));
                if (c.type == Column::Type::TextBlob)
                    row.append(Value(decodeText(data.constData(), unsigned(data.size()),
                                                out.charsets[ui])));
                else
                    row.append(Value(data));
                break;
            }
            default: row.append(Value()); break;
            }
        }
        return row;
    }
};

Connection::Connection() : d(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

bool Connection::isOpen() const { return d->att != nullptr; }

void Connection::open(const QString& database) { attach(database, false); }

void Connection::create(const QString& database) {
    // For a local path an existing file is refused before the server is asked; server paths are
    // left to the server.
    if (!isServerDatabase(database)) {
        if (QFileInfo::exists(database))
            throw Error(0, QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(database));
    }
    attach(database, true);
}

void Connection::attach(const QString& database, bool creating) {
    // Any current attachment is closed first, rolling back an open transaction and clearing the
    // lost flag.
    close();
    Status st;
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = d->dpb(&st, *this, creating);
        const QByteArray path = database.toUtf8();
        const unsigned length = dpb->getBufferLength(&st);
        const unsigned char* buffer = dpb->getBuffer(&st);
        d->att = creating ? d->provider->createDatabase(&st, path.constData(), length, buffer)
                          : d->provider->attachDatabase(&st, path.constData(), length, buffer);
        dpb->dispose();
        m_database = database;
    } catch (const FbException& e) {
        if (dpb) dpb->dispose();
        Error error = toError(e, QString());
        // Still the same database: a later statement tries again.
        if (error.isConnectionLost() && !creating) {
            m_database = database;
            d->lost = true;
        }
        throw error;
    }
}

// Deletes the attached database; on failure the attachment and recorded name are kept.
void Connection::drop() {
    if (!d->att) return;
    Status st;
    try {
        d->att->dropDatabase(&st);
        d->att = nullptr;
        m_database.clear();
    } catch (const FbException& e) {
        throw toError(e, QString());
    }
}

void Connection::close() {
    // Cleared even with no attachment, so a connection whose reattach failed stops retrying.
    d->lost = false;
    if (!d->att) return;
    d->rollbackOpen();
    Status st;
    try {
        // If detach fails the interface is released; the connection counts as closed either way.
        d->att->detach(&st);
    } catch (const FbException&) {
        d->att->release();
    }
    d->att = nullptr;
    m_database.clear();
}

bool Connection::isLost() const { return d->lost; }

// A connection the server dropped is attached again before the next statement; when that
// fails too, the statement fails with the attach error (still a lost connection).
void Connection::reattachIfLost() {
    if (!d->lost || m_database.isEmpty()) return;
    // Inside a Transaction the work done so far is gone with the old attachment: the rest
    // must not run in a transaction of its own on a new one.
    if (d->open)
        throw Error(gds::connectionLost,
                    QStringLiteral("A conexão com o banco de dados foi perdida."));
    // Copied because attach() calls close(), which clears m_database.
    const QString database = m_database;
    attach(database, false);
}

Error Connection::failure(const FbException& e, const QString& sql) {
    Error error = toError(e, sql);
    // Any later statement on this connection then reattaches before running.
    if (error.isConnectionLost()) d->lost = true;
    return error;
}

void Connection::inTransaction(const std::function<void()>& work) {
    if (d->open) { // already inside one: its owner commits or rolls back
        work();
        return;
    }
    // If work throws, the Transaction's destructor rolls back; commit is reached only when work
    // returns.
    Transaction transaction(*this);
    work();
    transaction.commit();
}

bool Connection::transactionOpen() const { return d->open != nullptr; }

namespace {

// One statement in a transaction of its own: committed by commit(), rolled back (and every
// interface released) when left any other way. Inside an open Transaction the
// statement runs in that transaction instead, which its caller commits or rolls back; a
// failed statement then undoes only its own changes.
class StatementScope {
public:
    // The SQL is encoded as WIN1252 before anything starts, so unencodable SQL fails without a
    // transaction; with no shared transaction, one is started as read committed.
    StatementScope(IAttachment* att, const QString& sql, unsigned flags, ITransaction* shared) {
        const QByteArray text = encodeText(sql, sql);
        Status st;
        if (shared) {
            tra = shared;
            owned = false;
        } else {
            Tpb tpb(&st);
            tra = att->startTransaction(&st, tpb.xpb->getBufferLength(&st),
                                        tpb.xpb->getBuffer(&st));
        }
        try {
            // If prepare fails, an owned transaction is rolled back before the error goes on.
            stmt = att->prepare(&st, tra, unsigned(text.size()), text.constData(), kDialect, flags);
        } catch (...) {
            abandon();
            throw;
        }
    }
    ~StatementScope() { abandon(); }
    // Closes cursor and statement, then commits only a transaction this scope started; a shared
    // one is left to its owner, and the destructor then has nothing left to undo.
    void commit(ThrowStatusWrapper* st) {
        if (cursor) cursor->close(st);
        cursor = nullptr;
        stmt->free(st);
        stmt = nullptr;
        if (owned) tra->commit(st);
        tra = nullptr;
    }

    ITransaction* tra = nullptr;
    bool owned = true;
    IStatement* stmt = nullptr;
    IResultSet* cursor = nullptr;

private:
    void abandon() {
        Status cleanup;
        if (cursor) cursor->release();
        if (stmt) stmt->release();
        cursor = nullptr;
        stmt = nullptr;
        // Cursor and statement are released without close or free; a shared transaction is left
        // untouched.
        if (!tra || !owned) return;
        try {
            tra->rollback(&cleanup);
        } catch (const FbException&) {
            tra->release();
        }
        tra = nullptr;
    }
};

} // namespace

void Connection::run(const QString& sql, const QList<Value>& params,
                     const std::function<void(const QList<Column>&)>& onColumns,
                     const std::function<void(const Row&)>& onRow) {
    // A dropped connection reattaches first; a connection never opened fails as not connected.
    reattachIfLost();
    if (!d->att) throw Error(0, QStringLiteral("Banco de dados não conectado."), sql);
    try {
        Status st;
        StatementScope scope(d->att, sql, IStatement::PREPARE_PREFETCH_METADATA, d->open);
        Impl::Input in;
        d->bind(&st, scope.tra, scope.stmt, params, sql, in);
        Impl::Output out;
        d->describe(&st, scope.stmt, out);
        // Columns are reported before any row, also for statements that return none.
        onColumns(out.columns);
        unsigned char* inBuffer = in.buffer.empty() ? nullptr : in.buffer.data();
        const unsigned type = scope.stmt->getType(&st);
        // SELECT statements stream rows through a cursor; statements without output columns just
        // execute; any other statement executes once and yields a single row.
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            scope.cursor = scope.stmt->openCursor(&st, scope.tra, in.meta, inBuffer, out.meta, 0);
            // Each row is decoded from the shared buffer before the next fetch overwrites it.
            while (scope.cursor->fetchNext(&st, out.buffer.data()) == IStatus::RESULT_OK)
                onRow(d->decodeRow(&st, scope.tra, out));
        } else if (out.columns.isEmpty()) {
            scope.stmt->execute(&st, scope.tra, in.meta, inBuffer, nullptr, nullptr);
        } else {
            scope.stmt->execute(&st, scope.tra, in.meta, inBuffer, out.meta, out.buffer.data());
            onRow(d->decodeRow(&st, scope.tra, out));
        }
        // Reached only on success; any thrown error leaves the scope to roll back its own
        // transaction.
        scope.commit(&st);
    } catch (const FbException& e) {
        // db::Error raised inside (parameter count, encoding) passes through unchanged; only
        // Firebird exceptions are converted here.
        throw failure(e, sql);
    }
}

void Connection::forEachRow(const QString& sql, const QList<Value>& params,
                            const std::function<void(const QList<Column>&, const Row&)>& onRow) {
    QList<Column> columns;
    run(sql, params, [&](const QList<Column>& c) { columns = c; },
        [&](const Row& row) { onRow(columns, row); });
}

// Collects every row in memory; forEachRow streams them instead.
Result Connection::query(const QString& sql, const QList<Value>& params) {
    Result r;
    run(sql, params, [&](const QList<Column>& c) { r.columns = c; },
        [&](const Row& row) { r.rows.append(row); });
    return r;
}

Row Connection::queryRow(const QString& sql, const QList<Value>& params) {
    Result r = query(sql, params);
    // Rows after the first are still read and then dropped; no row gives an empty Row.
    return r.rows.isEmpty() ? Row() : r.rows.first();
}

int Connection::execute(const QString& sql, const QList<Value>& params) {
    reattachIfLost();
    if (!d->att) throw Error(0, QStringLiteral("Banco de dados não conectado."), sql);
    try {
        Status st;
        StatementScope scope(d->att, sql, 0, d->open);
        Impl::Input in;
        d->bind(&st, scope.tra, scope.stmt, params, sql, in);
        scope.stmt->execute(&st, scope.tra, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(),
                            nullptr, nullptr);
        const auto affected = scope.stmt->getAffectedRecords(&st);
        scope.commit(&st);
        return int(affected);
    } catch (const FbException& e) {
        throw failure(e, sql);
    }
}

// One prepare serves every parameter list, all in the same transaction, so without an outer
// Transaction a failure at any list undoes the whole batch; progress gets 1, 2, 3 as each list
// finishes.
int Connection::executeEach(const QString& sql, const QList<QList<Value>>& params,
                            const std::function<void(int done)>& progress) {
    reattachIfLost();
    if (!d->att) throw Error(0, QStringLiteral("Banco de dados não conectado."), sql);
    try {
        Status st;
        StatementScope scope(d->att, sql, 0, d->open);
        qint64 affected = 0;
        for (qsizetype i = 0; i < params.size(); ++i) {
            Impl::Input in;
            d->bind(&st, scope.tra, scope.stmt, params[i], sql, in);
            scope.stmt->execute(&st, scope.tra, in.meta,
                                in.buffer.empty() ? nullptr : in.buffer.data(), nullptr, nullptr);
            affected += qint64(scope.stmt->getAffectedRecords(&st));
            if (progress) progress(int(i + 1));
        }
        scope.commit(&st);
        // Summed in 64 bits, then narrowed to int on return.
        return int(affected);
    } catch (const FbException& e) {
        throw failure(e, sql);
    }
}

// One Transaction per connection: opening a second while one is open is a programming error, not a
// db::Error.
Transaction::Transaction(Connection& connection, Isolation isolation) : m_connection(connection) {
    connection.reattachIfLost();
    auto& impl = *connection.d;
    if (!impl.att) throw Error(0, QStringLiteral("Banco de dados não conectado."));
    if (impl.open) throw std::logic_error("a transaction is already open on this connection");
    try {
        Status st;
        // Snapshot sees the database as it was when the transaction began; the default reads
        // committed data.
        Tpb tpb(&st, isolation == Isolation::Snapshot);
        impl.open = impl.att->startTransaction(&st, tpb.xpb->getBufferLength(&st),
                                               tpb.xpb->getBuffer(&st));
    } catch (const FbException& e) {
        throw connection.failure(e, QString());
    }
}

Transaction::~Transaction() {
    // Leaving without commit, including through an exception, rolls back.
    if (m_open) m_connection.d->rollbackOpen();
}

void Transaction::commit() {
    auto& impl = *m_connection.d;
    // A failed commit leaves impl.open and m_open set, so the destructor still rolls back.
    if (!m_open || !impl.open) throw std::logic_error("no transaction to commit");
    try {
        Status st;
        impl.open->commit(&st);
        impl.open = nullptr;
        m_open = false;
    } catch (const FbException& e) {
        throw m_connection.failure(e, QString());
    }
}

// Names are compared without case; the first match wins, and -1 means none.
int Result::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Rows out of range or unknown columns give a shared null Value instead of throwing.
const Value& Result::value(int row, const QString& column) const {
    static const Value empty;
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= rows.size()) return empty;
    return rows[row][c];
}

// "host:/data/x.fdb" gives true; "/data/x.fdb", "x.fdb" and ":x" (colon at position 0) give false.
bool isServerDatabase(const QString& database) {
    // As the client library reads it: anything before the first colon names the server,
    // unless the text is an absolute local path.
    return database.indexOf(u':') > 0 && !database.startsWith(u'/');
}

// Rewrites :name placeholders as ? outside single or double quotes and, when names is given,
// appends the upper-cased names in order: "A = :id AND B = :Id" becomes "A = ? AND B = ?" with
// names ID, ID.
QString positionalParameters(const QString& sql, QStringList* names) {
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            // A doubled quote closes and reopens the quoted run, so escaped quotes stay inside it.
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
            continue;
        }
        // A colon not followed by a letter or underscore is copied as is, so "::" or a colon
        // before a digit passes through.
        if (c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_')) ++j;
            if (names) names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace db

/*
 * Keeps the rows of one query in memory as an editable dataset and writes its changes back to a
 * single table. open() binds named parameters positionally, runs the query through the connection
 * and builds the fields and records. edit() and append() copy the current record into m_buffer,
 * setValue and setText change that buffer, and post() or cancel() end the editing state. Posted
 * records are logged by id and removed ones go to m_deleted; applyUpdates() replays the log as
 * INSERT, UPDATE or DELETE statements located by key fields and original values. m_order maps
 * visible positions to indexes in m_records, so navigation, sorting and removals must keep both in
 * step.
 */
#include "db/dataset.h"

#include "db/principal.h"
#include "util/format.h"

#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace db {

namespace {

// Builds the Error thrown by this file's own checks, always with code 0.
Error datasetError(const QString& text) {
    return Error(0, text);
}

// The digits part of a display pattern without its literal text ("###,###,##0.00%" → "%").
QString withoutPatternText(const QString& text, const QString& pattern) {
    // The prefix is whatever precedes the first '#' or '0' of the pattern and the suffix whatever
    // follows the last one; each is cut only when the text carries it. With pattern "R$
    // ###,##0.00" and text "R$ 1.234,56" the result is "1.234,56". An empty pattern leaves start
    // and end at 0, so only trimming happens.
    QString t = text.trimmed();
    qsizetype start = 0;
    while (start < pattern.size() && pattern[start] != u'#' && pattern[start] != u'0')
        ++start;
    qsizetype end = pattern.size();
    while (end > start && pattern[end - 1] != u'#' && pattern[end - 1] != u'0')
        --end;
    const QString prefix = pattern.left(start).trimmed();
    const QString suffix = pattern.mid(end).trimmed();
    if (!prefix.isEmpty() && t.startsWith(prefix)) t = t.mid(prefix.size()).trimmed();
    if (!suffix.isEmpty() && t.endsWith(suffix)) t.chop(suffix.size());
    return t.trimmed();
}

// These types are checked for length by parseText rather than parsed.
bool isTextType(Column::Type type) {
    return type == Column::Type::Text || type == Column::Type::TextBlob;
}

} // namespace

Dataset::Dataset(QObject* parent) : QObject(parent) {}
Dataset::~Dataset() = default;

// A connection set on this dataset wins; otherwise dmPrincipal's connection is used, and with
// neither the call throws.
Connection& Dataset::connection() const {
    if (m_connection) return *m_connection;
    if (!dmPrincipal) throw datasetError(QStringLiteral("Banco de dados não conectado."));
    return dmPrincipal->QuillonConnection;
}

// The names are kept for callers; open() converts the statement again each time it runs.
void Dataset::setCommandText(const QString& sql) {
    m_sql = sql;
    m_paramNames.clear();
    positionalParameters(sql, &m_paramNames);
}

// Names are stored upper-case, so any spelling given to setParam or param reaches the same entry.
void Dataset::setParam(const QString& name, const Value& value) {
    m_params[name.toUpper()] = value;
}

Value Dataset::param(const QString& name) const {
    return m_params.value(name.toUpper());
}

void Dataset::setKeyFields(const QStringList& fields) {
    m_keyFields.clear();
    for (const QString& f : fields)
        m_keyFields.append(f.toUpper());
}

void Dataset::open() {
    // Opening an active dataset does nothing; close() first to run the query again.
    if (isActive()) return;
    QStringList names;
    const QString sql = positionalParameters(m_sql, &names);
    QList<Value> params;
    for (const QString& n : names)
        params.append(m_params.value(n));
    const Result result = connection().query(sql, params);

    m_fields.clear();
    for (const Column& c : result.columns) {
        Field f;
        f.name = c.name.toUpper();
        f.type = c.type;
        f.size = c.size;
        f.scale = c.scale;
        // A column is read-only when it comes from an expression (no relation) or, once an update
        // table is set, from any other table; only writable columns are later written.
        f.readOnly = c.relation.isEmpty() ||
                     (!m_updateTable.isEmpty() && c.relation.toUpper() != m_updateTable);
        // Key fields are required unless the settings say otherwise.
        f.required = m_keyFields.contains(f.name);
        // Settings are keyed by the upper-case field name and override format, mask, required and
        // read-only.
        const auto s = m_settings.constFind(f.name);
        if (s != m_settings.cend()) {
            f.displayFormat = s->displayFormat;
            f.editMask = s->editMask;
            if (s->required) f.required = *s->required;
            if (s->readOnly) f.readOnly = *s->readOnly;
        }
        m_fields.append(f);
    }
    m_records.clear();
    m_deleted.clear();
    m_log.clear();
    // Values and original start equal; original is what locateBy later matches against the server.
    // m_nextId is not reset, so ids stay unique across reopenings.
    for (const Row& row : result.rows)
        m_records.append(Record{m_nextId++, row, row, Status::Unmodified});
    // A fresh open shows query order and drops any sort.
    m_sortField.clear();
    m_order.clear();
    for (int i = 0; i < m_records.size(); ++i)
        m_order.append(i);
    m_current = m_order.isEmpty() ? -1 : 0;
    m_state = State::Browse;
    emit rowsChanged();
    emit recordChanged();
}

void Dataset::close() {
    // Settings, parameters, key fields and m_nextId survive a close.
    if (!isActive()) return;
    m_state = State::Inactive;
    m_fields.clear();
    m_records.clear();
    m_deleted.clear();
    m_order.clear();
    m_log.clear();
    m_buffer.clear();
    m_current = -1;
    m_sortField.clear();
    emit rowsChanged();
    emit recordChanged();
}

int Dataset::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Dataset::setRecNo(int position) {
    // Moving away from a record being inserted or edited is not allowed: the screens
    // post or cancel first.
    if (isEditing() || position < 0 || position >= m_order.size() || position == m_current) return;
    m_current = position;
    emit recordChanged();
}

Dataset::Record* Dataset::currentRecord() {
    // The position is translated through m_order before indexing m_records.
    return m_current < 0 ? nullptr : &m_records[m_order[m_current]];
}

const Dataset::Record* Dataset::currentRecord() const {
    return m_current < 0 ? nullptr : &m_records[m_order[m_current]];
}

int Dataset::recordIndex(quint64 id) const {
    // Linear search by id, which survives sorting and removals where indexes do not.
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records[i].id == id) return i;
    return -1;
}

Value Dataset::value(const QString& field) const {
    const int f = fieldIndex(field);
    if (f < 0) return {};
    // While inserting or editing, reads come from the buffer, so hooks see the values not yet
    // posted.
    if (isEditing()) return m_buffer[f];
    const Record* r = currentRecord();
    return r ? r->values[f] : Value();
}

Value Dataset::value(int position, int field) const {
    if (position < 0 || position >= m_order.size() || field < 0 || field >= m_fields.size())
        return {};
    // Only the current position has a buffer; every other row reads its stored values.
    if (position == m_current && isEditing()) return m_buffer[field];
    return m_records[m_order[position]].values[field];
}

QString Dataset::displayText(const QString& field) const {
    const int f = fieldIndex(field);
    return f < 0 ? QString() : displayText(m_current, f);
}

QString Dataset::displayText(int position, int field) const {
    const Value v = value(position, field);
    // Nulls display as empty text whatever the type.
    if (v.isNull()) return {};
    const Field& f = m_fields[field];
    switch (f.type) {
    case Column::Type::Integer:
        return f.displayFormat.isEmpty() ? QString::number(v.toInt())
                                         : fmt::formatInteger(v.toInt(), f.displayFormat);
    case Column::Type::Money:
        // Money without a display format falls back to two decimals with thousand groups.
        return fmt::formatMoney(v.toMoney(), f.displayFormat.isEmpty()
                                                 ? QStringLiteral("###,###,##0.00")
                                                 : f.displayFormat);
    case Column::Type::Date:
        return fmt::date(v.toDate());
    // Binary columns have no text form.
    case Column::Type::BinaryBlob:
        return {};
    default:
        return v.toText();
    }
}

QStringList Dataset::rowTexts(int position) const {
    QStringList texts;
    for (int f = 0; f < m_fields.size(); ++f)
        texts.append(displayText(position, f));
    return texts;
}

std::optional<Value> Dataset::parseText(const Field& field, const QString& text) const {
    // An empty entry gives a null Value for numbers and dates; nullopt marks text that cannot be
    // taken.
    const QString t = text.trimmed();
    switch (field.type) {
    case Column::Type::Integer: {
        const QString digits = withoutPatternText(t, field.displayFormat);
        if (digits.isEmpty()) return Value();
        const auto v = fmt::parseInteger(digits);
        return v ? std::optional<Value>(Value(*v)) : std::nullopt;
    }
    case Column::Type::Money: {
        const QString number = withoutPatternText(t, field.displayFormat);
        if (number.isEmpty()) return Value();
        const auto v = fmt::parseMoney(number);
        // Every amount column is NUMERIC(15,2): at most 13 digits before the comma.
        constexpr std::int64_t limit = 1'000'000'000'000'000;
        if (!v || v->cents() >= limit || v->cents() <= -limit) return std::nullopt;
        return Value(*v);
    }
    case Column::Type::Date: {
        if (t.isEmpty()) return Value();
        const auto v = fmt::parseDate(t);
        return v ? std::optional<Value>(Value(*v)) : std::nullopt;
    }
    case Column::Type::Text:
    case Column::Type::TextBlob:
        // Text keeps its spaces as typed; its untrimmed length is counted against the column size.
        if (text.isEmpty()) return Value();
        if (field.size > 0 && text.size() > field.size) return std::nullopt;
        return Value(text);
    default:
        return text.isEmpty() ? Value() : Value(text);
    }
}

Value Dataset::coerce(const Field& field, const Value& value) const {
    // Null passes unchanged, even for required fields; those are checked only by post().
    if (value.isNull()) return value;
    using K = Value::Kind;
    const K k = value.kind();
    // Text assigned to a non-text field is parsed like typed input, so "1.234,56" becomes money.
    if (k == K::Text && !isTextType(field.type)) {
        const auto v = parseText(field, value.toText());
        if (!v)
            throw datasetError(QStringLiteral("Valor inválido para o campo %1.").arg(field.name));
        return *v;
    }
    switch (field.type) {
    case Column::Type::Text:
    case Column::Type::TextBlob: {
        // Text fields always go through parseText for the length check.
        const auto v = parseText(field, value.toText());
        if (!v) throw datasetError(QStringLiteral("Texto maior que o campo %1.").arg(field.name));
        return *v;
    }
    case Column::Type::Integer:
        return k == K::Integer ? value : Value(value.toInt());
    case Column::Type::Money:
        return k == K::Money ? value : Value(value.toMoney());
    default:
        return value;
    }
}

// Throws unless the dataset is in Insert or Edit state; the message names the operation.
void Dataset::checkEditing(const char* operation) const {
    if (!isEditing())
        throw datasetError(QStringLiteral("%1: o registro não está em inclusão ou alteração.")
                               .arg(QString::fromLatin1(operation)));
}

void Dataset::setValue(const QString& field, const Value& value) {
    checkEditing("setValue");
    const int f = fieldIndex(field);
    if (f < 0) throw datasetError(QStringLiteral("Campo inexistente: %1.").arg(field));
    const Value v = coerce(m_fields[f], value);
    // Assigning the value already held emits nothing and runs no hook.
    if (m_buffer[f] == v) return;
    m_buffer[f] = v;
    emit fieldChanged(f);
    const QString name = m_fields[f].name;
    // The hooks are copied first, so a hook that adds or removes hooks does not disturb this loop.
    const auto hooks = m_fieldChange;
    for (const FieldHook& hook : hooks)
        hook(*this, name);
}

// Returns false instead of throwing for an unknown field, a dataset not being edited, or text that
// cannot be parsed.
bool Dataset::setText(const QString& field, const QString& text) {
    const int f = fieldIndex(field);
    if (f < 0 || !isEditing()) return false;
    const auto v = parseText(m_fields[f], text);
    if (!v) return false;
    setValue(field, *v);
    return true;
}

void Dataset::append() {
    if (!isActive()) throw datasetError(QStringLiteral("append: conjunto de dados fechado."));
    // A pending edit is posted first, which throws when a required field is empty.
    if (isEditing()) post();
    Record r;
    r.id = m_nextId++;
    for (int i = 0; i < m_fields.size(); ++i)
        r.values.append(Value());
    // The placeholder record goes at the end of m_order even when sorted; post() sorts it into
    // place. It keeps null values until post() copies the buffer.
    m_records.append(r);
    m_order.append(int(m_records.size()) - 1);
    // cancel() returns to this position.
    m_returnPosition = m_current;
    m_current = int(m_order.size()) - 1;
    m_buffer = r.values;
    m_state = State::Insert;
    emit rowsChanged();
    emit recordChanged();
    const auto hooks = m_afterInsert;
    for (const Hook& hook : hooks)
        hook(*this);
}

void Dataset::edit() {
    // edit() while already editing keeps the current buffer.
    if (isEditing()) return;
    const Record* r = currentRecord();
    if (!r) throw datasetError(QStringLiteral("edit: não há registro."));
    m_buffer = r->values;
    m_state = State::Edit;
    emit recordChanged();
    const auto hooks = m_afterEdit;
    for (const Hook& hook : hooks)
        hook(*this);
}

void Dataset::post() {
    checkEditing("post");
    // beforePost hooks run before the required check, so they can still fill fields.
    const auto hooks = m_beforePost;
    for (const Hook& hook : hooks)
        hook(*this);
    for (int f = 0; f < m_fields.size(); ++f)
        if (m_fields[f].required && (m_buffer[f].isNull() || m_buffer[f].toText().isEmpty()))
            throw datasetError(
                QStringLiteral("O campo %1 deve ter um valor.").arg(m_fields[f].name));
    Record* r = currentRecord();
    r->values = m_buffer;
    // A record inserted and edited again stays Inserted, a Modified one stays Modified, so
    // applyUpdates sends one statement per record.
    if (m_state == State::Insert)
        r->status = Status::Inserted;
    else if (r->status == Status::Unmodified)
        r->status = Status::Modified;
    logChange(r->id);
    m_state = State::Browse;
    m_buffer.clear();
    // After sorting the posted record stays current at its new position.
    if (!m_sortField.isEmpty()) resort(r->id);
    emit recordChanged();
}

void Dataset::cancel() {
    // The inserted placeholder is dropped, indexes above it in m_order shift down one, and the
    // cursor returns to the saved position, clamped to the remaining rows.
    if (m_state == State::Insert) {
        const int index = m_order[m_current];
        m_records.removeAt(index);
        m_order.removeAt(m_current);
        for (int& i : m_order)
            if (i > index) --i;
        m_current =
            m_order.isEmpty() ? -1 : std::clamp(m_returnPosition, 0, int(m_order.size()) - 1);
        m_state = State::Browse;
        m_buffer.clear();
        emit rowsChanged();
        emit recordChanged();
    } else if (m_state == State::Edit) {
        m_state = State::Browse;
        m_buffer.clear();
        emit recordChanged();
    }
}

void Dataset::remove() {
    // Removing a record still being inserted just cancels it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit) cancel();
    Record* r = currentRecord();
    if (!r) throw datasetError(QStringLiteral("remove: não há registro."));
    const int index = m_order[m_current];
    Record removed = *r;
    // A record never applied to the server just vanishes, with its id leaving the log.
    if (removed.status == Status::Inserted) {
        m_log.removeAll(removed.id);
    } else {
        // Deleted records keep their original values so the DELETE matches the row as it was read.
        removed.status = Status::Deleted;
        removed.values = removed.original;
        m_deleted.append(removed);
        logChange(removed.id);
    }
    m_records.removeAt(index);
    m_order.removeAt(m_current);
    for (int& i : m_order)
        if (i > index) --i;
    // The cursor stays at the same position, now the next record, or the last one when the last
    // was removed.
    if (m_current >= m_order.size()) m_current = int(m_order.size()) - 1;
    emit rowsChanged();
    emit recordChanged();
}

bool Dataset::isNewRecord() const {
    if (m_state == State::Insert) return true;
    const Record* r = currentRecord();
    return r && r->status == Status::Inserted;
}

void Dataset::logChange(quint64 id) {
    // The log keeps ids in order of first change, each once.
    if (!m_log.contains(id)) m_log.append(id);
}

// Keys come from the original values, so a changed key field still finds the row as read. Every
// key field must be a column of the result.
QList<Value> Dataset::keyValues(const Record& record) const {
    QList<Value> values;
    for (const QString& k : m_keyFields)
        values.append(record.original[fieldIndex(k)]);
    return values;
}

// The WHERE clause of an UPDATE or DELETE: the key fields, then the original value of each
// column that must not have changed meanwhile (IS NOT DISTINCT FROM also matches nulls).
void Dataset::locateBy(const Record& record, bool changedOnly, QStringList* where,
                       QList<Value>* params) const {
    // With key IDAPOLICE and a changed NOME, an UPDATE gets "IDAPOLICE = ? AND NOME IS NOT
    // DISTINCT FROM ?" bound to the values as read. A DELETE compares every writable non-key
    // column except binary ones.
    for (const QString& k : m_keyFields)
        where->append(k + QStringLiteral(" = ?"));
    params->append(keyValues(record));
    for (int f = 0; f < m_fields.size(); ++f) {
        const Field& field = m_fields[f];
        if (field.readOnly || m_keyFields.contains(field.name)) continue;
        if (changedOnly && record.values[f] == record.original[f]) continue;
        // Pictures are not compared: they are large and never changed by a trigger.
        if (field.type == Column::Type::BinaryBlob && !changedOnly) continue;
        where->append(field.name + QStringLiteral(" IS NOT DISTINCT FROM ?"));
        params->append(record.original[f]);
    }
}

Dataset::ApplyFailure Dataset::insertOne(Record& record) {
    // Each attempt writes all writable columns. On a key violation naming this table, m_keyRedraw
    // fills a copy with a new key, up to keyRedraws redraws; a hook that returns false ends the
    // loop.
    for (int attempt = 0;; ++attempt) {
        QStringList names, marks;
        QList<Value> params;
        for (int f = 0; f < m_fields.size(); ++f) {
            if (m_fields[f].readOnly) continue;
            names.append(m_fields[f].name);
            marks.append(QStringLiteral("?"));
            params.append(record.values[f]);
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(m_updateTable, names.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
        try {
            connection().execute(sql, params);
            return ApplyFailure::None;
        } catch (const Error& e) {
            m_lastError = e;
            // Another workstation took the key between numbering and saving: draw the next
            // one. Only this table's own key counts (not a row a trigger writes elsewhere).
            const bool ownKey =
                e.isKeyViolation() && e.serverText().contains(u'"' + m_updateTable + u'"');
            if (!ownKey)
                return e.isConnectionLost() ? ApplyFailure::ConnectionLost : ApplyFailure::Other;
            Row redrawn = record.values;
            if (attempt >= keyRedraws || !m_keyRedraw) return ApplyFailure::KeyViolation;
            // Workstations that collided draw again a few milliseconds apart, so they do not
            // keep drawing the same key.
            std::this_thread::sleep_for(std::chrono::milliseconds(
                QRandomGenerator::global()->bounded(10, 60) * (attempt + 1)));
            if (!m_keyRedraw(*this, redrawn)) return ApplyFailure::KeyViolation;
            record.values = redrawn;
        }
    }
}

Dataset::ApplyFailure Dataset::applyOne(Record& record) {
    // Inserts are handled separately with key redraws; only updates and deletes are built below.
    if (record.status == Status::Inserted) return insertOne(record);
    QStringList where;
    QList<Value> params;
    QString sql;
    if (record.status == Status::Modified) {
        QStringList sets;
        for (int f = 0; f < m_fields.size(); ++f) {
            if (m_fields[f].readOnly || record.values[f] == record.original[f]) continue;
            sets.append(m_fields[f].name + QStringLiteral(" = ?"));
            params.append(record.values[f]);
        }
        // A record posted without real changes counts as applied.
        if (sets.isEmpty()) return ApplyFailure::None;
        locateBy(record, true, &where, &params);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(m_updateTable, sets.join(QStringLiteral(", ")),
                       where.join(QStringLiteral(" AND ")));
    } else {
        locateBy(record, false, &where, &params);
        sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                  .arg(m_updateTable, where.join(QStringLiteral(" AND ")));
    }
    try {
        // Zero rows changed means the row no longer matches what was read: changed or deleted
        // elsewhere.
        if (connection().execute(sql, params) > 0) return ApplyFailure::None;
        m_lastError.reset();
        return ApplyFailure::ChangedElsewhere;
    } catch (const Error& e) {
        m_lastError = e;
        // Saved by someone else while this statement waited for the row: the same refusal.
        if (e.isUpdateConflict()) return ApplyFailure::ChangedElsewhere;
        return e.isConnectionLost() ? ApplyFailure::ConnectionLost : ApplyFailure::Other;
    }
}

int Dataset::applyUpdates(int maxErrors) {
    // Needs an update table and key fields; a pending edit is posted first.
    if (m_updateTable.isEmpty() || m_keyFields.isEmpty())
        throw std::logic_error("applyUpdates sem tabela ou chave");
    if (isEditing()) post();
    int failed = 0;
    m_lastFailure = ApplyFailure::None;
    m_lastError.reset();
    // The loop runs over a copy because each applied id leaves m_log.
    const QList<quint64> log = m_log;
    for (quint64 id : log) {
        const int index = recordIndex(id);
        Record* record = nullptr;
        int deletedIndex = -1;
        if (index >= 0) {
            record = &m_records[index];
        } else {
            for (int i = 0; i < m_deleted.size() && !record; ++i)
                if (m_deleted[i].id == id) record = &m_deleted[deletedIndex = i];
        }
        if (!record) continue;
        const ApplyFailure failure = applyOne(*record);
        if (failure != ApplyFailure::None) {
            if (m_lastFailure == ApplyFailure::None) m_lastFailure = failure;
            ++failed;
            // A negative maxErrors tries every entry; maxErrors 2 stops at the third failure.
            // Failed entries stay logged with their status for a later retry, and m_lastFailure
            // keeps the first failure's kind.
            if (maxErrors >= 0 && failed > maxErrors) break;
            continue;
        }
        // An applied delete leaves m_deleted; an applied insert or update becomes the new
        // original.
        if (deletedIndex >= 0) {
            m_deleted.removeAt(deletedIndex);
        } else {
            record->status = Status::Unmodified;
            record->original = record->values;
        }
        m_log.removeAll(id);
    }
    emit recordChanged();
    return failed;
}

// Discards every change since the last apply: inserted records go, modified ones get their
// original values, deleted ones return. Their indexes change, so resort rebuilds m_order; the
// cursor follows the last restored record, else the previous current one.
void Dataset::cancelUpdates() {
    if (isEditing()) cancel();
    const Record* cur = currentRecord();
    quint64 keep = cur ? cur->id : 0;
    for (int i = int(m_records.size()) - 1; i >= 0; --i) {
        Record& r = m_records[i];
        if (r.status == Status::Inserted) {
            m_records.removeAt(i);
        } else if (r.status == Status::Modified) {
            r.values = r.original;
            r.status = Status::Unmodified;
        }
    }
    for (Record r : m_deleted) {
        r.status = Status::Unmodified;
        m_records.append(r);
        keep = r.id;
    }
    m_deleted.clear();
    m_log.clear();
    resort(keep);
    emit recordChanged();
}

void Dataset::resort(quint64 keepId) {
    // The order restarts as record order; the stable sort keeps records with equal values in that
    // order. The cursor follows keepId when found, else position 0.
    m_order.clear();
    for (int i = 0; i < m_records.size(); ++i)
        m_order.append(i);
    const int f = m_sortField.isEmpty() ? -1 : fieldIndex(m_sortField);
    if (f >= 0) {
        const Column::Type type = m_fields[f].type;
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return compare(m_records[a].values[f], m_records[b].values[f], type) < 0;
        });
    }
    m_current = m_order.isEmpty() ? -1 : 0;
    for (int p = 0; p < m_order.size(); ++p)
        if (m_records[m_order[p]].id == keepId) m_current = p;
    emit rowsChanged();
}

void Dataset::sortBy(const QString& field) {
    if (isEditing() || !isActive()) return;
    m_sortField = field.toUpper();
    const Record* cur = currentRecord();
    resort(cur ? cur->id : 0);
    emit recordChanged();
}

int Dataset::compare(const Value& a, const Value& b, Column::Type type) {
    // Nulls sort before every other value and equal each other.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case Column::Type::Integer:
        return order(a.toInt(), b.toInt());
    case Column::Type::Money:
        return order(a.toMoney(), b.toMoney());
    case Column::Type::Date:
        return order(a.toDate(), b.toDate());
    case Column::Type::Timestamp:
        return order(a.toDateTime(), b.toDateTime());
    case Column::Type::Real:
        // Real values are compared as numbers parsed from their text.
        return order(a.toText().toDouble(), b.toText().toDouble());
    default: {
        const int c = QString::compare(a.toText(), b.toText(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

bool Dataset::locate(const QString& field, const Value& value) {
    const int f = fieldIndex(field);
    if (f < 0 || isEditing()) return false;
    // The value is converted to the field's type first, so text "12" finds integer 12; text that
    // cannot be parsed throws. The first match in the current order wins.
    const Value v = coerce(m_fields[f], value);
    for (int p = 0; p < m_order.size(); ++p) {
        if (compare(m_records[m_order[p]].values[f], v, m_fields[f].type) == 0) {
            if (p != m_current) {
                m_current = p;
                emit recordChanged();
            }
            return true;
        }
    }
    return false;
}

bool Dataset::locateNearest(const QString& field, const Value& value) {
    const int f = fieldIndex(field);
    if (f < 0 || isEditing() || m_order.isEmpty()) return false;
    const Column::Type type = m_fields[f].type;
    int found = -1;
    // On the sort field a binary search is used; otherwise the first record not below the value in
    // display order. Over sorted 3, 5, 9, the value 6 lands on 9 and returns true, 10 lands on the
    // last row and returns false.
    if (m_sortField == m_fields[f].name) {
        const auto it =
            std::lower_bound(m_order.cbegin(), m_order.cend(), value, [&](int r, const Value& v) {
                return compare(m_records[r].values[f], v, type) < 0;
            });
        if (it != m_order.cend()) found = int(it - m_order.cbegin());
    } else {
        for (int p = 0; p < m_order.size() && found < 0; ++p)
            if (compare(m_records[m_order[p]].values[f], value, type) >= 0) found = p;
    }
    const int target = found >= 0 ? found : int(m_order.size()) - 1;
    if (target != m_current) {
        m_current = target;
        emit recordChanged();
    }
    return found >= 0;
}

} // namespace db

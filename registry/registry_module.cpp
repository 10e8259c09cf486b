/*
 * Builds the datasets of one registry from its declaration: the edited record read by key, the
 * search list, a scratch dataset for one-row statements, and one look-up dataset per declared
 * list. Callbacks on the record dataset draw the key, stamp who typed or changed the record, fill
 * defaults and the parent key on insert, and check fields as they change. nextKey runs the
 * numbering statement through the scratch dataset and is reused when a post collides with a key
 * already taken. For sub-records the parent key comes from the session's current asset key.
 */
#include "registry/registry_module.h"

#include "core/messages.h"
#include "core/session.h"
#include "util/routines.h"

namespace registry {

namespace {

db::Dataset* makeDataset(QObject* parent, const QString& name) {
    auto* d = new db::Dataset(parent);
    d->setObjectName(name);
    return d;
}

} // namespace

RegistryModule::RegistryModule(const Declaration& declaration, QObject* parent)
    : QObject(parent), m_decl(declaration) {
    setObjectName(m_decl.moduleClass);
    m_dados = makeDataset(this, m_decl.recordDataset);
    m_dados->setCommandText(m_decl.editSql);
    m_dados->setUpdateTable(m_decl.table);
    // Sub-records are numbered within their parent, so a row is identified by the parent key and
    // its own key together.
    if (m_decl.subRecord)
        m_dados->setKeyFields({m_decl.subRecord->parentColumn, m_decl.keyColumn});
    else
        m_dados->setKeyFields({m_decl.keyColumn});
    m_dados->fieldSettings(m_decl.keyColumn).displayFormat = m_decl.keyFormat;
    for (const FieldDecl& f : m_decl.fields) {
        db::FieldSettings& s = m_dados->fieldSettings(f.column);
        if (!f.format.isEmpty()) s.displayFormat = f.format;
        if (!f.mask.isEmpty()) s.editMask = f.mask;
    }

    m_pesquisa = makeDataset(this, QStringLiteral("cdsPesquisa"));
    m_pesquisa->setCommandText(m_decl.searchSql);
    for (const SearchColumn& c : m_decl.searchColumns)
        m_pesquisa->fieldSettings(c.field).displayFormat = c.format;

    m_busca = makeDataset(this, QStringLiteral("cdsBusca"));
    for (const LookupDecl& l : m_decl.lookups) {
        db::Dataset* d = makeDataset(this, l.name);
        d->setCommandText(l.sql);
        m_lookups.append(d);
    }

    m_dados->onAfterInsert([this](db::Dataset&) { afterInsert(); });
    m_dados->onAfterEdit([](db::Dataset& d) {
        // A record put back into edit after a failed save was never stored: not "changed".
        if (!d.isNewRecord()) d.setValue(QStringLiteral("ALTERADO"), stamp());
    });
    m_dados->onBeforePost([this](db::Dataset& d) {
        const bool numbered = m_decl.numbering == Numbering::AfterInsertAndBeforePost ||
                              m_decl.numbering == Numbering::BeforePostOnly;
        // With AfterInsertAndBeforePost the key drawn at insert is drawn again here, so a number
        // used since by another workstation is not posted.
        if (numbered && d.isNewRecord()) numberKey();
    });
    m_dados->onFieldChange([this](db::Dataset&, const QString& field) { fieldChanged(field); });
    // A numbered key taken by another workstation since it was drawn is drawn again; keys the
    // user types or chose at "&Novo" (users, funding sources) are left to the user.
    const bool numbered = m_decl.numbering == Numbering::AfterInsertAndBeforePost ||
                          m_decl.numbering == Numbering::BeforePostOnly;
    if (numbered)
        m_dados->onKeyCollision([this](db::Dataset& d, db::Row& values) {
            const int key = d.fieldIndex(m_decl.keyColumn);
            // Returns false when the row has no key column; otherwise the pending row gets a
            // freshly drawn key and true.
            if (key < 0) return false;
            values[key] = nextKey();
            return true;
        });
}

// Found by object name, which is the look-up's declared name; an unknown name gives nullptr.
db::Dataset* RegistryModule::lookup(const QString& name) const {
    for (db::Dataset* d : m_lookups)
        if (d->objectName() == name) return d;
    return nullptr;
}

QString RegistryModule::stamp() {
    return session().userCpf + QStringLiteral(" - ") + session().userName;
}

// Parameters are matched by position to the statement's parameter names; surplus on either side is
// ignored. The result is the values of the first row read, or an empty row when nothing came back.
db::Row RegistryModule::runBusca(const QString& sql, const QList<db::Value>& params) {
    m_busca->close();
    m_busca->setCommandText(sql);
    const QStringList names = m_busca->paramNames();
    for (int i = 0; i < names.size() && i < params.size(); ++i)
        m_busca->setParam(names[i], params[i]);
    m_busca->open();
    db::Row row;
    for (int f = 0; f < m_busca->fieldCount() && !m_busca->isEmpty(); ++f)
        row.append(m_busca->value(m_busca->field(f).name));
    return row;
}

void RegistryModule::openRecord(const db::Value& key) {
    m_dados->close();
    m_dados->setParam(QStringLiteral("UM"), key);
    m_dados->open();
}

void RegistryModule::openLookups() {
    for (const LookupDecl& l : m_decl.lookups)
        reloadLookup(l.name);
}

// Reopening re-runs the statement; the rows are then sorted by the name field. A name not declared
// changes nothing.
void RegistryModule::reloadLookup(const QString& name) {
    for (const LookupDecl& l : m_decl.lookups) {
        if (l.name != name) continue;
        db::Dataset* d = lookup(name);
        d->close();
        d->open();
        d->sortBy(l.nameField);
    }
}

// The session's asset key is trimmed and read as a number: " 005" gives 5; an empty or non-numeric
// key gives 0.
qint64 RegistryModule::parentKey() {
    bool ok = false;
    const qint64 key = session().currentAssetKey.trimmed().toLongLong(&ok);
    return ok ? key : 0;
}

void RegistryModule::openRows() {
    // The parameter goes as text, like the key the asset screen hands over.
    openRecord(db::Value(QString::number(parentKey())));
}

db::Value RegistryModule::nextKey() {
    if (m_decl.hooks.nextKey) return m_decl.hooks.nextKey(*this);
    // Sub-records: the statement ends with "WHERE <parent>=", completed with the key digits.
    const QString sql =
        m_decl.subRecord ? m_decl.numberingSql + QString::number(parentKey()) : m_decl.numberingSql;
    const db::Row row = runBusca(sql);
    // The first value read plus one: 41 gives 42, and no row gives 1. User codes are padded to
    // four digits, 7 giving "0007"; the parent key appended above carries no leading zeros.
    const qint64 next = row.isEmpty() ? 1 : row[0].toInt() + 1;
    if (m_decl.numbering == Numbering::UserCode)
        return QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
    return next;
}

void RegistryModule::numberKey() {
    m_dados->setValue(m_decl.keyColumn, nextKey());
}

// User codes are drawn after the stamp; the other drawing mode draws first. Defaults come after
// both, so a default for the key or stamp column replaces them, and the parent key of a sub-record
// is set last.
void RegistryModule::afterInsert() {
    const QString stampColumn = QStringLiteral("DIGITADO");
    switch (m_decl.numbering) {
    case Numbering::AfterInsertAndBeforePost:
        numberKey();
        m_dados->setValue(stampColumn, stamp());
        break;
    case Numbering::UserCode:
        m_dados->setValue(stampColumn, stamp());
        numberKey();
        break;
    case Numbering::BeforePostOnly:
    case Numbering::Typed:
        m_dados->setValue(stampColumn, stamp());
        break;
    }
    for (const DefaultValue& d : m_decl.defaults)
        m_dados->setValue(d.column, d.value());
    if (m_decl.subRecord) m_dados->setValue(m_decl.subRecord->parentColumn, parentKey());
}

void RegistryModule::fillHeader() {
    const SubRecordDecl& sub = *m_decl.subRecord;
    const qint64 key = m_dados->value(sub.parentColumn).toInt();
    // The parent key is padded to three digits, 5 becoming "005", and appended to the header
    // statement; header columns the result does not fill, or all of them when nothing is found,
    // are emptied.
    const db::Row row = runBusca(sub.headerSql + QStringLiteral("%1").arg(key, 3, 10, QChar(u'0')));
    for (int i = 0; i < sub.headerColumns.size(); ++i)
        m_dados->setValue(sub.headerColumns[i], i < row.size() ? row[i] : db::Value());
}

void RegistryModule::fieldChanged(const QString& field) {
    // The header is refilled and the registry's own hook runs before the code padding and taxpayer
    // checks below.
    if (m_decl.subRecord && field == m_decl.subRecord->parentColumn) fillHeader();
    if (m_decl.hooks.fieldChanged) m_decl.hooks.fieldChanged(*this, field);
    // A typed user code is padded to four digits, "12" becoming "0012", and the taxpayer checks
    // are skipped.
    if (m_decl.numbering == Numbering::UserCode && field == m_decl.keyColumn) {
        QString code = m_dados->value(field).toText();
        while (code.size() < 4)
            code.prepend(u'0');
        m_dados->setValue(field, code);
        return;
    }
    // Only the first declared field on this column with a check is examined; an empty value
    // passes, and an invalid CPF or CNPJ is announced and cleared.
    for (const FieldDecl& f : m_decl.fields) {
        if (f.check == TaxpayerCheck::None || f.column != field) continue;
        const QString text = m_dados->value(field).toText();
        if (text.isEmpty()) return;
        const bool cpf = f.check == TaxpayerCheck::Cpf;
        if (cpf ? routines::isValidCpf(text) : routines::isValidCnpj(text)) return;
        showMessage(cpf ? QStringLiteral("CPF incorreto!") : QStringLiteral("CNPJ incorreto!"),
                    MessageService::Icon::Warning);
        m_dados->setValue(field, db::Value());
        return;
    }
}

} // namespace registry

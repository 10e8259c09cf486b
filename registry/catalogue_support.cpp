/*
 * Builders that turn C-string arguments into the field, query, search and look-up entries of the
 * registry declarations. Every field starts from field(); the other builders add only a mask, a
 * format, list items or a duplicate check. registry() fills in the class names, table, key and
 * queries. searchList(), taxpayer() and addPicker() then read d.table, d.keyColumn and
 * d.keyFormat, so registry() must run first. A lookupPair() and its addPicker() stay linked
 * because both take their dataset name from the same Related.lookup.
 */
#include "registry/catalogue_support.h"

namespace registry::catalogue::detail {

namespace {
FieldDecl field(const char* control, const char* column, const char* label, ControlKind kind) {
    FieldDecl f;
    f.control = QString::fromLatin1(control);
    f.column = QString::fromLatin1(column);
    // Labels carry accented letters and are decoded as UTF-8. Controls and columns are plain ASCII
    // names, read as Latin-1.
    f.label = QString::fromUtf8(label);
    f.kind = kind;
    return f;
}
} // namespace

FieldDecl text(const char* control, const char* column, const char* label) {
    return field(control, column, label, ControlKind::Edit);
}

FieldDecl masked(const char* control, const char* column, const char* label, const char* mask) {
    FieldDecl f = field(control, column, label, ControlKind::Edit);
    f.mask = QString::fromLatin1(mask);
    return f;
}

FieldDecl formatted(const char* control, const char* column, const char* label,
                    const char* format) {
    FieldDecl f = field(control, column, label, ControlKind::Edit);
    f.format = QString::fromLatin1(format);
    return f;
}

FieldDecl memo(const char* control, const char* column, const char* label) {
    FieldDecl f = field(control, column, label, ControlKind::Memo);
    // Only memo() turns upperCase off; every other builder leaves FieldDecl's default.
    f.upperCase = false;
    return f;
}

FieldDecl list(const char* control, const char* column, const char* label,
               const QStringList& items) {
    FieldDecl f = field(control, column, label, ControlKind::List);
    f.items = items;
    return f;
}

FieldDecl valueList(const char* control, const char* column, const char* label,
                    const QStringList& items) {
    FieldDecl f = field(control, column, label, ControlKind::ValueList);
    f.items = items;
    return f;
}

FieldDecl taxpayer(const char* control, const char* column, const char* label, TaxpayerCheck check,
                   const Declaration& d, const char* message, const char* keyFormat) {
    const bool cpf = check == TaxpayerCheck::Cpf;
    // The CPF mask "###.###.###-##" is 14 characters; kCnpjMask is 18.
    FieldDecl f = masked(control, column, label, cpf ? "###.###.###-##" : kCnpjMask);
    f.digitsOnly = true;
    f.check = check;
    DuplicateLookup lookup;
    // The typed number and the current key are bound, never written into the text.
    lookup.sql = QStringLiteral("SELECT %1,%2 FROM %3 WHERE %1=:VALOR AND %2<>:CHAVE")
                     .arg(f.column, d.keyColumn, d.table);
    // These are the lengths of the two masks, 14 and 18.
    lookup.completeLength = cpf ? 14 : 18;
    lookup.message = QString::fromUtf8(message);
    lookup.keyFormat = QString::fromLatin1(keyFormat);
    f.duplicate = lookup;
    return f;
}

QStringList federalUnits() {
    return {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
}

QStringList budgetUnitStates() {
    return {"AL", "PE", "SE", "BA", "SP", "RJ"};
}

Declaration registry(const char* name, const char* title, const char* table, const char* key,
                     const char* keyFormat, const QStringList& columns) {
    Declaration d;
    // For example, "Responsaveis" gives "TFrm_Responsaveis", the screen that kResponsaveis's
    // picker opens. A Related.screen must therefore match the name given here.
    d.screenClass = QStringLiteral("TFrm_") + QString::fromLatin1(name);
    d.moduleClass = QStringLiteral("Tdm") + QString::fromLatin1(name);
    d.title = QString::fromUtf8(title);
    d.table = QString::fromLatin1(table);
    d.keyColumn = QString::fromLatin1(key);
    d.keyFormat = QString::fromLatin1(keyFormat);
    // For example, "SELECT COALESCE(MAX(IDGRUPO),'0') FROM GRUPOBENS". On an empty table the
    // statement yields '0' rather than NULL.
    d.numberingSql =
        QStringLiteral("SELECT COALESCE(MAX(%1),'0') FROM %2").arg(d.keyColumn, d.table);
    QStringList selected;
    for (const QString& c : columns)
        selected.append(QStringLiteral("A.") + c);
    // For example, {"IDCENTRO", "CENTRO"} gives "SELECT A.IDCENTRO, A.CENTRO FROM CENTROSCUSTOS A
    // WHERE A.IDCENTRO=:UM".
    d.editSql = QStringLiteral("SELECT %1 FROM %2 A WHERE A.%3=:UM")
                    .arg(selected.join(QStringLiteral(", ")), d.table, d.keyColumn);
    return d;
}

void searchList(Declaration& d, const char* nameColumn, const QList<SearchColumn>& columns) {
    const QString name = QString::fromLatin1(nameColumn);
    // This assigns rather than appends, so a second call replaces the whole list.
    d.searchColumns = {{d.keyColumn, QStringLiteral("Código"), d.keyFormat}};
    QStringList selected = {d.keyColumn};
    for (const SearchColumn& c : columns) {
        d.searchColumns.append(c);
        // For the cost centres this builds "SELECT IDCENTRO, UPPER(CENTRO) AS CENTRO FROM
        // CENTROSCUSTOS ORDER BY IDCENTRO".
        selected.append(c.field == name ? QStringLiteral("UPPER(%1) AS %1").arg(name) : c.field);
    }
    d.searchSql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                      .arg(selected.join(QStringLiteral(", ")), d.table, d.keyColumn);
}

DefaultValue zero(const char* column) {
    // The lambda builds a new 0 value each time a default is applied.
    return {QString::fromLatin1(column), [] { return db::Value(0); }};
}

QList<FieldDecl> lookupPair(const Related& related, const char* codeControl,
                            const char* listControl) {
    FieldDecl list = field(listControl, related.key, related.label, ControlKind::Lookup);
    list.lookup = QString::fromLatin1(related.lookup);
    // Both fields are bound to related.key. The code edit takes the registry's code format, and
    // the list takes its look-up name.
    return {formatted(codeControl, related.key, "Código", related.codeFormat), list};
}

void addPicker(Declaration& d, const Related& related, const char* caption) {
    LookupDecl l;
    l.name = QString::fromLatin1(related.lookup);
    l.keyField = QString::fromLatin1(related.key);
    l.nameField = QString::fromLatin1(related.nameColumn);
    // For kResponsaveis this gives "SELECT IDRESPONSAVEL, RESPONSAVEL FROM RESPONSAVEIS". The
    // dataset's name is the one that lookupPair() gives the list.
    l.sql = QStringLiteral("SELECT %1, %2 FROM %3")
                .arg(l.keyField, l.nameField, QString::fromLatin1(related.table));
    d.lookups.append(l);
    // The caption is stored as given, for example "Alt+&1". The picker records the screen to open,
    // the key column and the look-up's name, with its last member left empty.
    d.pickers.append({QString::fromLatin1(caption),
                      QString::fromLatin1(related.screen),
                      l.keyField,
                      l.name,
                      {}});
}

} // namespace registry::catalogue::detail

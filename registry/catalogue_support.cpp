#include "registry/catalogue_support.h"

namespace registry::catalogue::detail {

namespace {
FieldDecl field(const char* control, const char* column, const char* label, ControlKind kind) {
    FieldDecl f;
    f.control = QString::fromLatin1(control);
    f.column = QString::fromLatin1(column);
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

FieldDecl lookupList(const char* control, const char* column, const char* label,
                     const char* lookup) {
    FieldDecl f = field(control, column, label, ControlKind::Lookup);
    f.lookup = QString::fromLatin1(lookup);
    return f;
}

FieldDecl taxpayer(const char* control, const char* column, const char* label, TaxpayerCheck check,
                   const char* table, const char* key, const char* message, const char* keyFormat) {
    const bool cpf = check == TaxpayerCheck::Cpf;
    FieldDecl f = masked(control, column, label, cpf ? "###.###.###-##" : "##.###.###/####-##");
    f.digitsOnly = true;
    f.check = check;
    if (table) {
        DuplicateLookup d;
        // The typed number and the current key are bound, never written into the text.
        d.sql = QStringLiteral("SELECT %1,%2 FROM %3 WHERE %1=:VALOR AND %2<>:CHAVE")
                    .arg(QString::fromLatin1(column), QString::fromLatin1(key),
                         QString::fromLatin1(table));
        d.completeLength = cpf ? 14 : 18;
        d.message = QString::fromUtf8(message);
        d.keyFormat = QString::fromLatin1(keyFormat);
        f.duplicate = d;
    }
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
                     const char* keyFormat, const QStringList& columns, const char* searchSql) {
    Declaration d;
    d.screenClass = QStringLiteral("TFrm_") + QString::fromLatin1(name);
    d.moduleClass = QStringLiteral("Tdm") + QString::fromLatin1(name);
    d.title = QString::fromUtf8(title);
    d.table = QString::fromLatin1(table);
    d.keyColumn = QString::fromLatin1(key);
    d.keyFormat = QString::fromLatin1(keyFormat);
    d.numberingSql =
        QStringLiteral("SELECT COALESCE(MAX(%1),'0') FROM %2").arg(d.keyColumn, d.table);
    QStringList selected;
    for (const QString& c : columns)
        selected.append(QStringLiteral("A.") + c);
    d.editSql = QStringLiteral("SELECT %1 FROM %2 A WHERE A.%3=:UM")
                    .arg(selected.join(QStringLiteral(", ")), d.table, d.keyColumn);
    d.searchSql = QString::fromLatin1(searchSql);
    return d;
}

DefaultValue zero(const char* column) {
    return {QString::fromLatin1(column), [] { return db::Value(0); }};
}

PickerDecl picker(const char* caption, const char* screen, const char* column, const char* lookup) {
    return {QString::fromLatin1(caption), QString::fromLatin1(screen), QString::fromLatin1(column),
            QString::fromLatin1(lookup), QString()};
}

LookupDecl lookupOf(const char* name, const char* table, const char* key, const char* nameColumn) {
    LookupDecl l;
    l.name = QString::fromLatin1(name);
    l.keyField = QString::fromLatin1(key);
    l.nameField = QString::fromLatin1(nameColumn);
    l.sql = QStringLiteral("SELECT %1, %2 FROM %3")
                .arg(l.keyField, l.nameField, QString::fromLatin1(table));
    return l;
}

} // namespace registry::catalogue::detail

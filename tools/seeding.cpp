/*
 * Builds the rows that seed a database. insert stamps each row's DIGITADO with stamp() and binds
 * every value as a ? placeholder in field order. cpf, cnpj and literal produce the formatted
 * document numbers and quoted texts that seeders put in those rows.
 */
#include "tools/seeding.h"

#include "db/schema.h"
#include "util/routines.h"

#include <QStringList>

namespace seeding {

QString stamp() {
    return QString::fromLatin1(schema::firstUserCpf) + QStringLiteral(" - ") +
           QString::fromLatin1(schema::firstUserName);
}

// DIGITADO always comes first, so the bound values line up with the column list, stamp first.
void insert(db::Connection& c, const char* table, const Fields& fields) {
    QStringList columns{QStringLiteral("DIGITADO")};
    QList<db::Value> values{stamp()};
    for (const auto& [column, value] : fields) {
        columns << QString::fromLatin1(column);
        values << value;
    }
    // Each column gets one placeholder. Two fields give three columns, so two copies of "?, " plus
    // a final '?' yield "?, ?, ?".
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + u'?';
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks),
              values);
}

QString cpf(const QString& nineDigits) {
    const QString d = routines::withCpfCheckDigits(nineDigits);
    // The nine digits plus two check digits make eleven, split 3-3-3-2.
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString cnpj(const QString& twelveDigits) {
    const QString d = routines::withCnpjCheckDigits(twelveDigits);
    // The twelve digits plus two check digits make fourteen, split 2-3-3-4-2.
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// Each quote is doubled inside the surrounding quotes, so it's becomes 'it''s'.
QString literal(const QString& text) {
    QString t = text;
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

} // namespace seeding

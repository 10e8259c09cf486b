#include "tools/seeding.h"

#include "db/schema.h"

#include <QStringList>

namespace seeding {

QString stamp() {
    return QString::fromLatin1(schema::firstUserCpf) + QStringLiteral(" - ") +
           QString::fromLatin1(schema::firstUserName);
}

void insert(db::Connection& c, const char* table, const Fields& fields) {
    QStringList columns{QStringLiteral("DIGITADO")};
    QList<db::Value> values{stamp()};
    for (const auto& [column, value] : fields) {
        columns << QString::fromLatin1(column);
        values << value;
    }
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + u'?';
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks),
              values);
}

namespace {

// Appends the two check digits: weights rise from 2 towards the front, up to `maxWeight`
// and then start again at 2.
QString withCheckDigits(QString digits, int maxWeight) {
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        int weight = 2;
        for (qsizetype i = digits.size() - 1; i >= 0; --i) {
            sum += (digits[i].unicode() - u'0') * weight;
            weight = weight == maxWeight ? 2 : weight + 1;
        }
        const int d = 11 - sum % 11;
        digits += QChar(u'0' + (d > 9 ? 0 : d));
    }
    return digits;
}

} // namespace

QString cpf(const QString& nineDigits) {
    const QString d = withCheckDigits(nineDigits, 11);
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString cnpj(const QString& twelveDigits) {
    const QString d = withCheckDigits(twelveDigits, 9);
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString literal(const QString& text) {
    QString t = text;
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

} // namespace seeding

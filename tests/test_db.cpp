#include "db/connection.h"
#include "tests/support/test_database.h"

#include <QTest>

using db::Value;

class TestDb : public QObject {
    Q_OBJECT
private slots:
    void roundTrips();
};

void TestDb::roundTrips() {
    TestDatabase t;
    auto& c = t.connection();
    c.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
              "N_VALOR NUMERIC(15,2), D_DATA DATE, B_TEXTO BLOB SUB_TYPE 1 SEGMENT SIZE 80, "
              "B_FOTO BLOB SUB_TYPE 0)");
    QByteArray bin(70000, '\0');
    for (int i = 0; i < bin.size(); ++i) bin[i] = char(i % 251);
    c.execute("INSERT INTO T VALUES (?,?,?,?,?,?)",
              {1, QStringLiteral("çãé€Œ"), Money::fromCents(999999999999999),
               QDate(2019, 12, 31), QStringLiteral("histórico"), bin});
    auto r = c.query("SELECT ID, NOME, N_VALOR, D_DATA, B_TEXTO, B_FOTO FROM T");
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0][1].toText(), QStringLiteral("çãé€Œ"));
    QCOMPARE(r.rows[0][2].toMoney().cents(), 999999999999999LL);
    QCOMPARE(r.rows[0][3].toDate(), QDate(2019, 12, 31));
    QCOMPARE(r.rows[0][4].toText(), QStringLiteral("histórico"));
    QCOMPARE(r.rows[0][5].toBytes(), bin);
    QCOMPARE(r.columns[2].type, db::Column::Type::Money);
    QCOMPARE(r.columns[1].size, 20);
    try {
        c.execute("INSERT INTO T (ID) VALUES (?)", {1});
        QFAIL("expected a key violation");
    } catch (const db::Error& e) {
        QVERIFY(e.isKeyViolation());
    }
    auto m = c.queryRow("SELECT COALESCE(MAX(ID),'0') FROM T");
    QCOMPARE(m[0].toInt(), 1);
}

QTEST_GUILESS_MAIN(TestDb)
#include "test_db.moc"

/*
 * Exercises db::Connection end to end: each slot opens its own TestDatabase, creates table T,
 * writes values through positional "?" parameters with execute and reads them back with query or
 * queryRow. Checks cover both the decoded values and the column metadata of the result. Expected
 * failures arrive as db::Error, inspected through isKeyViolation, gdsCode and serverText, and each
 * refusal is followed by a row count showing nothing was stored. The last slots cover the
 * named-parameter rewriter and db::Transaction, whose scope decides commit or rollback.
 */
#include "db/connection.h"
#include "tests/support/test_database.h"

#include <QTest>

using db::Value;

// QTest runs each private slot as one test case, in declaration order; no slot depends on another,
// since each builds its own TestDatabase.
class TestDb : public QObject {
    Q_OBJECT
private slots:
    void roundTrips();
    void moneyExtremes();
    void textOutsideWin1252IsRefused();
    void nulls();
    void dates();
    void tooLongTextIsRefused();
    void positionalParameters();
    void transactionIsWholeOrNothing();
};

namespace {

// One table with a column of every kind the schema uses.
void createTable(db::Connection& c) {
    // NUMERIC(15,2) holds 15 digits with two after the point, so 999999999999999 cents
    // (9999999999999.99) is the largest magnitude stored; SUB_TYPE 1 is a text blob and SUB_TYPE 0
    // a binary one.
    c.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
              "N_VALOR NUMERIC(15,2), D_DATA DATE, B_TEXTO BLOB SUB_TYPE 1 SEGMENT SIZE 80, "
              "B_FOTO BLOB SUB_TYPE 0)");
}

int rowCount(db::Connection& c) {
    // The count is narrowed to int so it compares directly with int literals.
    return int(c.queryRow("SELECT COUNT(*) FROM T")[0].toInt());
}

} // namespace

void TestDb::roundTrips() {
    TestDatabase t;
    auto& c = t.connection();
    c.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
              "N_VALOR NUMERIC(15,2), D_DATA DATE, B_TEXTO BLOB SUB_TYPE 1 SEGMENT SIZE 80, "
              "B_FOTO BLOB SUB_TYPE 0)");
    // The pattern i % 251 uses every byte value 0..250, zero included, and 65536 % 251 = 25, so a
    // chunk placed at a wrong offset would not match.
    QByteArray bin(70000, '\0');
    for (int i = 0; i < bin.size(); ++i)
        bin[i] = char(i % 251);
    // The name mixes Latin-1 letters with € and Œ, which WIN1252 has but Latin-1 lacks; the money
    // is the NUMERIC(15,2) maximum.
    c.execute("INSERT INTO T VALUES (?,?,?,?,?,?)",
              {1, QStringLiteral("çãé€Œ"), Money::fromCents(999999999999999), QDate(2019, 12, 31),
               QStringLiteral("histórico"), bin});
    auto r = c.query("SELECT ID, NOME, N_VALOR, D_DATA, B_TEXTO, B_FOTO FROM T");
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0][1].toText(), QStringLiteral("çãé€Œ"));
    QCOMPARE(r.rows[0][2].toMoney().cents(), 999999999999999LL);
    QCOMPARE(r.rows[0][3].toDate(), QDate(2019, 12, 31));
    QCOMPARE(r.rows[0][4].toText(), QStringLiteral("histórico"));
    QCOMPARE(r.rows[0][5].toBytes(), bin);
    // A NUMERIC(15,2) column is reported as Money, and VARCHAR(20) reports size 20.
    QCOMPARE(r.columns[2].type, db::Column::Type::Money);
    QCOMPARE(r.columns[1].size, 20);
    try {
        // ID 1 exists already, so the primary key refuses the second row.
        c.execute("INSERT INTO T (ID) VALUES (?)", {1});
        QFAIL("expected a key violation");
    } catch (const db::Error& e) {
        QVERIFY(e.isKeyViolation());
    }
    // MAX(ID) is 1, so COALESCE keeps it and the string fallback is unused.
    auto m = c.queryRow("SELECT COALESCE(MAX(ID),'0') FROM T");
    QCOMPARE(m[0].toInt(), 1);
}

void TestDb::moneyExtremes() {
    TestDatabase t;
    auto& c = t.connection();
    createTable(c);
    // Each value goes to the row whose ID is its index, so -1 is ID 1 and 10 is ID 5.
    const QList<qint64> cents = {1, -1, 0, 999999999999999LL, -999999999999999LL, 10, 123456};
    for (int i = 0; i < cents.size(); ++i)
        c.execute("INSERT INTO T (ID, N_VALOR) VALUES (?, ?)", {i, Money::fromCents(cents[i])});
    const auto r = c.query("SELECT N_VALOR FROM T ORDER BY ID");
    QCOMPARE(r.rows.size(), cents.size());
    for (int i = 0; i < cents.size(); ++i)
        QCOMPARE(r.rows[i][0].toMoney().cents(), cents[i]);
    // The server compares and adds exactly: a parameter finds its row, a sum of cents stays exact.
    QCOMPARE(c.queryRow("SELECT ID FROM T WHERE N_VALOR = ?", {Money::fromCents(-1)})[0].toInt(),
             1);
    // IDs 0, 1 and 5 hold 1, -1 and 10 cents: 1 - 1 + 10 = 10.
    QCOMPARE(c.queryRow("SELECT SUM(N_VALOR) FROM T WHERE ID IN (0, 1, 5)")[0].toMoney().cents(),
             10LL);
    // 999999999999999 + 123456 = 1000000000123455 cents, 16 digits, more than NUMERIC(15,2) holds,
    // so the SUM must come back in a wider type and still convert to Money exactly.
    const auto sum = c.query("SELECT SUM(N_VALOR) FROM T WHERE ID IN (3, 6)");
    QCOMPARE(sum.rows[0][0].toMoney().cents(), 999999999999999LL + 123456);
}

void TestDb::textOutsideWin1252IsRefused() {
    TestDatabase t;
    auto& c = t.connection();
    createTable(c);
    // U+0151 and U+4E2D have no WIN1252 code; neither in a VARCHAR nor in a text blob.
    const QList<QList<Value>> cases = {
        {1, QStringLiteral("COMPRESSZŐ"), Value()},
        {2, QStringLiteral("OK"), QStringLiteral("histórico 中")},
    };
    // Each case carries one character outside WIN1252, so each insert must throw; QFAIL is reached
    // only if one is accepted.
    for (const auto& params : cases) {
        try {
            c.execute("INSERT INTO T (ID, NOME, B_TEXTO) VALUES (?, ?, ?)", params);
            QFAIL("expected a transliteration error");
        } catch (const db::Error& e) {
            QCOMPARE(e.gdsCode(), db::gds::transliterationFailed);
            QVERIFY2(e.serverText().contains(QLatin1String("WIN1252")), qPrintable(e.serverText()));
        }
    }
    QCOMPARE(rowCount(c), 0);
    // Nor can such a character slip in through the statement text itself.
    QVERIFY_THROWS_EXCEPTION(db::Error, c.execute("INSERT INTO T (ID, NOME) VALUES (3, 'Ő')"));
    QCOMPARE(rowCount(c), 0);
    // Every WIN1252 character of the upper half round-trips.
    QString all;
    // From 0xA0 to 0xFF WIN1252 and Unicode share code points, so QChar(b) is the character
    // itself.
    for (int b = 0xA0; b <= 0xFF; ++b)
        all += QChar(b);
    // Adds the characters WIN1252 places between 0x80 and 0x9F, whose Unicode code points lie
    // elsewhere; the string goes to the text blob because it is far longer than NOME's 20.
    all += QStringLiteral("€ŒœŠšŽžŸƒ‚„…†‡ˆ‰‹›‘’“”•–—˜™");
    c.execute("INSERT INTO T (ID, B_TEXTO) VALUES (4, ?)", {all});
    QCOMPARE(c.queryRow("SELECT B_TEXTO FROM T WHERE ID = 4")[0].toText(), all);
}

void TestDb::nulls() {
    TestDatabase t;
    auto& c = t.connection();
    createTable(c);
    c.execute(
        "INSERT INTO T (ID, NOME, N_VALOR, D_DATA, B_TEXTO, B_FOTO) VALUES (?, ?, ?, ?, ?, ?)",
        {1, Value(), Value(), Value(), Value(), Value()});
    c.execute("INSERT INTO T (ID, NOME, D_DATA) VALUES (?, ?, ?)", {2, QString(), QDate()});
    const auto r = c.query("SELECT NOME, N_VALOR, D_DATA, B_TEXTO, B_FOTO FROM T ORDER BY ID");
    for (const Value& v : r.rows[0])
        QVERIFY(v.isNull());
    // A null read as money gives zero cents, and as text an empty QString.
    QCOMPARE(r.rows[0][1].toMoney().cents(), 0LL);
    QCOMPARE(r.rows[0][0].toText(), QString());
    // An invalid QDate binds as NULL; an empty text stays an empty text, not NULL.
    QVERIFY(r.rows[1][2].isNull());
    // Row 2's NOME was bound from a null QString, yet it is stored as a non-null empty text.
    QVERIFY(!r.rows[1][0].isNull());
    QCOMPARE(r.rows[1][0].toText(), QString());
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM T WHERE NOME IS NULL")[0].toInt(), 1);
    // N_VALOR is null in both rows, so MAX is null and COALESCE supplies 0.
    QCOMPARE(c.queryRow("SELECT COALESCE(MAX(N_VALOR), 0) FROM T")[0].toMoney().cents(), 0LL);
}

void TestDb::dates() {
    TestDatabase t;
    auto& c = t.connection();
    createTable(c);
    // Bounds and leap cases: years 1 and 9999, 1900-02-28 (1900 is not a leap year) and 2000-02-29
    // (2000 is).
    const QList<QDate> days = {QDate(1, 1, 1),     QDate(1899, 12, 30), QDate(1900, 2, 28),
                               QDate(2000, 2, 29), QDate(2019, 12, 31), QDate(9999, 12, 31)};
    for (int i = 0; i < days.size(); ++i)
        c.execute("INSERT INTO T (ID, D_DATA) VALUES (?, ?)", {i, days[i]});
    const auto r = c.query("SELECT D_DATA FROM T ORDER BY ID");
    for (int i = 0; i < days.size(); ++i)
        QCOMPARE(r.rows[i][0].toDate(), days[i]);
    QCOMPARE(r.columns[0].type, db::Column::Type::Date);
    QCOMPARE(c.queryRow("SELECT ID FROM T WHERE D_DATA = ?", {QDate(2000, 2, 29)})[0].toInt(), 3);
    // Dates after 2000-01-01 sit at indexes 3, 4 and 5: three rows.
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM T WHERE D_DATA > ?", {QDate(2000, 1, 1)})[0].toInt(),
             3);
    // Date arithmetic in the server gives dates back.
    QCOMPARE(c.queryRow("SELECT D_DATA + 1 FROM T WHERE ID = 3")[0].toDate(), QDate(2000, 3, 1));
}

void TestDb::tooLongTextIsRefused() {
    TestDatabase t;
    auto& c = t.connection();
    createTable(c);
    // The limit counts characters: twenty Ç fill VARCHAR(20) exactly.
    c.execute("INSERT INTO T (ID, NOME) VALUES (1, ?)", {QString(20, u'Ç')});
    QCOMPARE(c.queryRow("SELECT NOME FROM T")[0].toText(), QString(20, u'Ç'));
    QVERIFY_THROWS_EXCEPTION(
        db::Error, c.execute("INSERT INTO T (ID, NOME) VALUES (2, ?)", {QString(21, u'A')}));
    QCOMPARE(rowCount(c), 1);
}

void TestDb::positionalParameters() {
    QStringList names;
    // Each :NAME outside quotes becomes ?, the quoted ':X' stays literal, and names are collected
    // upper-cased in order, so :dois comes back as DOIS.
    QCOMPARE(db::positionalParameters("SELECT * FROM T A WHERE A.ID=:UM AND A.NOME=':X' "
                                      "AND B=:dois",
                                      &names),
             QStringLiteral("SELECT * FROM T A WHERE A.ID=? AND A.NOME=':X' AND B=?"));
    QCOMPARE(names, (QStringList{"UM", "DOIS"}));
    // A typed value can never change a statement: it travels as a parameter.
    TestDatabase t;
    auto& c = t.connection();
    createTable(c);
    const QString hostile = QStringLiteral("X'); DELETE FROM T; --");
    c.execute("INSERT INTO T (ID, NOME) VALUES (1, 'A')");
    // hostile is 22 characters; left(20) drops the trailing "--" so the value fits NOME.
    c.execute("INSERT INTO T (ID, NOME) VALUES (2, ?)", {hostile.left(20)});
    // Two rows remain, so the DELETE inside the value never ran.
    QCOMPARE(rowCount(c), 2);
    QCOMPARE(c.queryRow("SELECT NOME FROM T WHERE ID = 2")[0].toText(), hostile.left(20));
}

void TestDb::transactionIsWholeOrNothing() {
    TestDatabase t;
    auto& c = t.connection();
    createTable(c);
    const QList<QList<Value>> rows = {{1, QStringLiteral("A")}, {2, QStringLiteral("B")}};
    {
        db::Transaction work(c);
        int progress = 0;
        // executeEach runs the statement once per parameter row, reports the running count to the
        // callback and returns 2 here.
        QCOMPARE(c.executeEach("INSERT INTO T (ID, NOME) VALUES (?, ?)", rows,
                               [&](int done) { progress = done; }),
                 2);
        QCOMPARE(progress, 2);
        QCOMPARE(rowCount(c), 2); // the transaction sees its own rows
        QVERIFY(c.transactionOpen());
    } // left without commit: rolled back
    QVERIFY(!c.transactionOpen());
    QCOMPARE(rowCount(c), 0);
    try {
        db::Transaction work(c, db::Transaction::Isolation::Snapshot);
        c.executeEach("INSERT INTO T (ID, NOME) VALUES (?, ?)", rows);
        // ID 2 was just inserted, so this throws before commit and the Transaction is destroyed
        // while unwinding.
        c.execute("INSERT INTO T (ID) VALUES (?)", {2}); // a failure midway
        work.commit();
        QFAIL("expected a key violation");
    } catch (const db::Error& e) {
        QVERIFY(e.isKeyViolation());
    }
    // The rollback also discarded the two rows executeEach had stored.
    QCOMPARE(rowCount(c), 0);
    {
        db::Transaction work(c);
        c.executeEach("INSERT INTO T (ID, NOME) VALUES (?, ?)", rows);
        work.commit();
    }
    QCOMPARE(rowCount(c), 2);
    // The progress callback is optional; with one parameter row the result is 1.
    QCOMPARE(c.executeEach("UPDATE T SET NOME = ? WHERE ID = ?", {{QStringLiteral("C"), 1}}), 1);
}

QTEST_GUILESS_MAIN(TestDb)
#include "test_db.moc"

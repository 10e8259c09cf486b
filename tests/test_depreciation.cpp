/*
 * Tests the monthly depreciation module at two levels. The pure functions parseMonth, monthlyQuota
 * and takesPart are checked against AssetValues built in memory, with rounding traced month by
 * month. The run functions preview, post, undoLast, lastRun and nextMonth work on a SchemaDatabase
 * seeded by Register, where posting writes one entry per asset into LANCAMENTOSBM and lowers
 * N_VALORATUAL in BENSMOVEIS. Refused, abandoned and failed runs are checked against values(), a
 * text snapshot that must not change, and each posted month fixes which month is accepted next.
 */
#include "db/own_tables.h"
#include "depreciation/rule.h"
#include "depreciation/run.h"
#include "tests/support/schema_database.h"

#include <QTest>

using namespace depreciation;

// Lets quotas_data use AssetValues as a column type and QFETCH read it back.
Q_DECLARE_METATYPE(depreciation::AssetValues)

class TestDepreciation : public QObject {
    Q_OBJECT
private slots:
    void months_data();
    void months();
    void quotas_data();
    void quotas();
    void sevenYearsOfRoundingEndExactlyAtZero();
    void postsThreeMonthsLikeTheEntryScreen();
    void runAndUndoLeaveEveryValueAsBefore();
    void interruptedRunPostsNothing();
    void changeByAnotherWorkstationPostsNothing();
    void changeSinceThePreviewIsRefused();
    void refusals_data();
    void refusals();
    void undoRefusedAfterAnEntryWasEditedByHand();
    void olderDatabaseGetsTheRunTables();
};

namespace {

// Parses a dot-decimal literal such as "1200.00" and dereferences the result, so it suits only
// literals the parser accepts.
Money m(const char* text) {
    return *Money::fromDecimal(QString::fromLatin1(text));
}

// Month before year, as in the MM/YYYY text; the day is always the 1st.
QDate month(int m, int y) {
    return QDate(y, m, 1);
}

// A default reference is an invalid QDate; only the evaluation rows of quotas_data pass one.
AssetValues asset(const char* acquisition, const char* current, int years, QDate incorporation,
                  QDate reference = {}) {
    AssetValues a;
    a.acquisition = m(acquisition);
    a.current = m(current);
    a.plannedYears = years;
    a.incorporation = incorporation;
    a.reference = reference;
    return a;
}

// Written as DIGITADO on each posted entry and returned as the run's who.
const QString kStamp = QStringLiteral("111.444.777-35 - ADMINISTRADOR");

// A register for the runs: a depreciation entry type (code 7), a revaluation type (code 8),
// one group, and the assets the test adds.
struct Register {
    // Declared before c, so it is built first and c can bind to its connection.
    SchemaDatabase database;
    db::Connection& c = database.connection();
    Register() {
        c.execute(
            "INSERT INTO TIPOSL (IDTIPOL, TIPO, TIPO_T) VALUES (7, 'DEPRECIACAO MENSAL', '1')");
        c.execute("INSERT INTO TIPOSL (IDTIPOL, TIPO, TIPO_T) VALUES (8, 'REAVALIACAO', '2')");
        c.execute("INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM, I_ANOS, N_RESIDUAL) VALUES "
                  "(1, 'MOVEIS', 10, 0)");
    }
    // An asset as the screen saves it: residual from the percentage, current value from it.
    void addAsset(int id, const char* acquisition, const char* percent, int years, QDate inc) {
        const Money a = m(acquisition);
        // 1200.00 at 20 % gives residual 240.00 and a starting current value of 960.00.
        const Money residual = a.percent(m(percent));
        c.execute("INSERT INTO BENSMOVEIS (IDBEMM, BEM, IDGRUPOBM, N_VALORAQUISICAO, N_PRESIDUAL, "
                  "N_VRESIDUAL, N_DEPRECIACAO, N_VALORATUAL, I_ORIGINAL_ANOS, I_PREVISAO_ANOS, "
                  "D_INC) VALUES (?, ?, 1, ?, ?, ?, 0, ?, ?, ?, ?)",
                  {id, QStringLiteral("BEM %1").arg(id), a, m(percent), residual, a - residual,
                   years, years, inc});
    }
    void addEntry(int id, int number, int type, const char* value) {
        // Hand-made entries are dated 2026-01-20, before any processed month; values carry their
        // sign.
        c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL, D_DATA, N_VALOR) "
                  "VALUES (?, ?, ?, ?, ?)",
                  {id, number, type, QDate(2026, 1, 20), m(value)});
    }
    Money current(int id) {
        return c.queryRow("SELECT N_VALORATUAL FROM BENSMOVEIS WHERE IDBEMM = ?", {id})[0]
            .toMoney();
    }
    // Every asset's entry sum and current value, and every entry, as text.
    QStringList values() {
        // Tests take this before a run and compare after it; a changed asset or an added, removed
        // or altered entry gives a different list.
        QStringList out;
        for (const auto& r : c.query("SELECT IDBEMM, N_DEPRECIACAO, N_VALORATUAL FROM BENSMOVEIS "
                                     "ORDER BY IDBEMM")
                                 .rows)
            out << QStringLiteral("%1 %2 %3")
                       .arg(r[0].toInt())
                       .arg(r[1].toMoney().toDecimalString(), r[2].toMoney().toDecimalString());
        for (const auto& r : c.query("SELECT IDBEMM, REGISTRO, N_VALOR FROM LANCAMENTOSBM "
                                     "ORDER BY IDBEMM, REGISTRO")
                                 .rows)
            out << QStringLiteral("L %1 %2 %3")
                       .arg(r[0].toInt())
                       .arg(r[1].toInt())
                       .arg(r[2].toMoney().toDecimalString());
        return out;
    }
    qint64 count(const char* sql) { return c.queryRow(sql)[0].toInt(); }
};

} // namespace

void TestDepreciation::months_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    // One or two month digits are accepted; the rejected rows have a month outside 1..12, the year
    // first, or no text.
    QTest::newRow("two digits") << "03/2027" << month(3, 2027);
    QTest::newRow("one digit") << "3/2027" << month(3, 2027);
    QTest::newRow("month 13") << "13/2027" << QDate();
    QTest::newRow("month 0") << "00/2027" << QDate();
    QTest::newRow("year first") << "2027-03" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDepreciation::months() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // value_or turns a refusal into an invalid QDate so both outcomes fit one column.
    QCOMPARE(parseMonth(text).value_or(QDate()), expected);
}

void TestDepreciation::quotas_data() {
    QTest::addColumn<AssetValues>("values");
    QTest::addColumn<QDate>("processed");
    QTest::addColumn<QString>("expected");
    const QDate jan15(2026, 1, 15);
    // Depreciation starts the month after incorporation: February 2026 is month 1 of 120, 1200.00
    // / 120 = 10.00, and the day of incorporation does not change it.
    QTest::newRow("1,200.00 over 10 years from February")
        << asset("1200.00", "1200.00", 10, jan15) << month(2, 2026) << "10.00";
    QTest::newRow("incorporated on the 1st of January")
        << asset("1200.00", "1200.00", 10, QDate(2026, 1, 1)) << month(2, 2026) << "10.00";
    QTest::newRow("incorporated on the 31st of January")
        << asset("1200.00", "1200.00", 10, QDate(2026, 1, 31)) << month(2, 2026) << "10.00";
    // March is month 2: 1190.00 over the 119 months left is 10.00.
    QTest::newRow("second month") << asset("1200.00", "1190.00", 10, jan15) << month(3, 2026)
                                  << "10.00";
    // 960.00 / 120 = 8.00.
    QTest::newRow("20 % residual")
        << asset("1200.00", "960.00", 10, jan15) << month(2, 2026) << "8.00";
    // 60 quotas of 10.00 leave 600.00; a revaluation of +120.00 makes 720.00 for 60 months.
    QTest::newRow("revaluation re-spreads")
        << asset("1200.00", "720.00", 10, jan15) << month(2, 2031) << "12.00";
    // An evaluation in March 2031 that sets 3 years left: 36 months from April.
    QTest::newRow("evaluation restarts the life")
        << asset("1200.00", "600.00", 3, jan15, QDate(2031, 3, 10)) << month(4, 2031) << "16.67";
    // The evaluation month already uses the new life: 600.00 / 36 = 16.666..., rounded to 16.67.
    QTest::newRow("evaluation in the month processed")
        << asset("1200.00", "600.00", 3, jan15, QDate(2031, 3, 10)) << month(3, 2031) << "16.67";
    // January 2036 is month 120, the last, so the quota is the whole 10.07 left.
    QTest::newRow("last month takes the rest")
        << asset("1200.00", "10.07", 10, jan15) << month(1, 2036) << "10.07";
    // A 10-year life from 2010 ended before 2026, so the whole current value goes at once.
    QTest::newRow("life exceeded takes the whole value")
        << asset("1200.00", "1200.00", 10, QDate(2010, 5, 3)) << month(2, 2026) << "1200.00";
    // December 2035 is month 119: 0.03 / 2 = 0.015, rounded up to 0.02.
    QTest::newRow("half a cent rounds up") // 0.03 / 2 months left
        << asset("1200.00", "0.03", 10, jan15) << month(12, 2035) << "0.02";
    // 0.05 / 120 is about 0.0004, which rounds to 0.00.
    QTest::newRow("less than half a cent waits") // 0.05 / 120
        << asset("100.00", "0.05", 10, jan15) << month(2, 2026) << "0.00";
    QTest::newRow("no planned life")
        << asset("100.00", "1.00", 0, jan15) << month(2, 2026) << "0.00";
    QTest::newRow("at zero it stays")
        << asset("1200.00", "0.00", 10, jan15) << month(3, 2036) << "0.00";
    // The incorporation month itself gets no quota; the first is the month after.
    QTest::newRow("incorporated in the month processed")
        << asset("1200.00", "1200.00", 10, jan15) << month(1, 2026) << "0.00";
    QTest::newRow("no acquisition value")
        << asset("0.00", "50.00", 10, jan15) << month(2, 2026) << "0.00";
}

void TestDepreciation::quotas() {
    QFETCH(AssetValues, values);
    QFETCH(QDate, processed);
    QFETCH(QString, expected);
    QCOMPARE(monthlyQuota(values, processed).toDecimalString(), expected);
}

void TestDepreciation::sevenYearsOfRoundingEndExactlyAtZero() {
    // 1,000.00 / 84 = 11.9047...: 11.90, and every other month from the 5th 11.91 once the
    // rounding left behind adds up to half a cent; the 84th month takes what is left.
    AssetValues a = asset("1000.00", "1000.00", 7, QDate(2026, 1, 10));
    // Each quota is taken off a.current, so the next month sees what the previous one left.
    Money sum;
    for (int i = 0; i < 84; ++i) {
        const Money q = monthlyQuota(a, month(2, 2026).addMonths(i));
        // Months 5, 7, ..., 83 (40 of them) get 11.91 and the other 44 get 11.90: 476.40 + 523.60
        // = 1000.00.
        const bool odd = i + 1 >= 5 && (i + 1) % 2 == 1 && i + 1 < 84;
        QCOMPARE(q.toDecimalString(), QString::fromLatin1(odd ? "11.91" : "11.90"));
        a.current -= q;
        sum += q;
    }
    QCOMPARE(a.current.toDecimalString(), QStringLiteral("0.00"));
    QCOMPARE(sum.toDecimalString(), QStringLiteral("1000.00"));
    // February 2033 follows the 84th month; with nothing left the asset takes no part.
    QVERIFY(!takesPart(a, month(2, 2033)));
}

void TestDepreciation::postsThreeMonthsLikeTheEntryScreen() {
    Register r;
    r.addAsset(1, "1200.00", "0", 10, QDate(2026, 1, 15));
    // Asset 1 gives 10.00 a month and asset 2, at 960.00 after its 20 % residual, 8.00: 18.00 in
    // all.
    r.addAsset(2, "1200.00", "20", 10, QDate(2026, 1, 15));
    r.addEntry(2, 4, 8, "0.00"); // numbering follows the highest entry number
    const Plan plan = preview(r.c, month(2, 2026), 7);
    QCOMPARE(plan.items.size(), 2);
    QCOMPARE(plan.total.toDecimalString(), QStringLiteral("18.00"));
    for (int i = 0; i < 3; ++i) {
        // Months must be posted in order: February, March, then April.
        const RunRecord run = post(r.c, month(2 + i, 2026), 7, kStamp);
        QCOMPARE(run.assets, 2);
        QCOMPARE(run.total.toDecimalString(), QStringLiteral("18.00"));
    }
    // 1200.00 - 3 × 10.00 = 1170.00 and 960.00 - 3 × 8.00 = 936.00.
    QCOMPARE(r.current(1).toDecimalString(), QStringLiteral("1170.00"));
    QCOMPARE(r.current(2).toDecimalString(), QStringLiteral("936.00"));
    const db::Result entries = r.c.query(
        "SELECT REGISTRO, IDTIPOL, D_DATA, N_VALOR, DIGITADO FROM LANCAMENTOSBM WHERE IDBEMM = 2 "
        "AND IDTIPOL = 7 ORDER BY REGISTRO");
    QCOMPARE(entries.rows.size(), 3);
    // Asset 2's highest entry number was 4, so the three runs add 5, 6 and 7.
    QCOMPARE(entries.rows[0][0].toInt(), 5);
    QCOMPARE(entries.rows[2][0].toInt(), 7);
    // Entries are dated on the last day of the processed month and carry the quota negated.
    QCOMPARE(entries.rows[0][2].toDate(), QDate(2026, 2, 28));
    QCOMPARE(entries.rows[2][2].toDate(), QDate(2026, 4, 30));
    QCOMPARE(entries.rows[0][3].toMoney().toDecimalString(), QStringLiteral("-8.00"));
    QCOMPARE(entries.rows[0][4].toText(), kStamp);
    const std::optional<RunRecord> last = lastRun(r.c);
    QVERIFY(last);
    QCOMPARE(last->month, month(4, 2026));
    QCOMPARE(last->who, kStamp);
    QCOMPARE(nextMonth(r.c), std::optional<QDate>(month(5, 2026)));
}

void TestDepreciation::runAndUndoLeaveEveryValueAsBefore() {
    Register r;
    r.addAsset(1, "1200.00", "0", 10, QDate(2026, 1, 15));
    r.addAsset(2, "1000.00", "10", 7, QDate(2020, 6, 1));
    r.addAsset(3, "500.00", "0", 2, QDate(2019, 1, 1)); // life over: whole value
    r.addAsset(4, "300.00", "0", 5, QDate(2026, 3, 2)); // incorporated later: untouched
    // Hand-typed entries on asset 2 that the run and the undo must leave as they are.
    r.addEntry(2, 1, 8, "150.00");
    r.addEntry(2, 2, 7, "-40.00");
    // Posting March first gives April a predecessor and takes asset 3's whole value, so the
    // snapshot is the state just before April.
    post(r.c, month(3, 2026), 7, kStamp);
    const QStringList before = r.values();
    const RunRecord run = post(r.c, month(4, 2026), 7, kStamp);
    // By the quota rules, asset 3 is at zero in April and asset 4 has its first month, so the
    // three are 1, 2 and 4.
    QCOMPARE(run.assets, 3);
    QVERIFY(r.values() != before);
    QCOMPARE(r.current(3).toDecimalString(), QStringLiteral("0.00"));
    const RunRecord undone = undoLast(r.c);
    QCOMPARE(undone.month, month(4, 2026));
    QCOMPARE(r.values(), before);
    QCOMPARE(nextMonth(r.c), std::optional<QDate>(month(4, 2026)));
    // No DEPRECIACOES_BM row remains for the undone month.
    QCOMPARE(r.count("SELECT COUNT(*) FROM DEPRECIACOES_BM WHERE COMPETENCIA = '2026-04-01'"), 0);
}

void TestDepreciation::interruptedRunPostsNothing() {
    Register r;
    for (int id = 1; id <= 12; ++id)
        r.addAsset(id, "1200.00", "0", 10, QDate(2025, 1, 15));
    const QStringList before = r.values();
    int calls = 0;
    try {
        // Throwing Abandoned from the progress callback once more than half is done stops the run
        // midway, and the exception reaches this caller.
        post(r.c, month(2, 2026), 7, kStamp, [&](int done, int total) {
            ++calls;
            if (done * 2 > total) throw Abandoned(); // midway through posting the entries
        });
        QFAIL("the run should have been abandoned");
    } catch (const Abandoned&) {
    }
    QVERIFY(calls > 0);
    QCOMPARE(r.values(), before);
    QCOMPARE(r.count("SELECT COUNT(*) FROM DEPRECIACOES"), 0);
    QVERIFY(!r.c.transactionOpen());
    // Nothing was recorded, so February is still next and all 12 assets are posted.
    QCOMPARE(post(r.c, month(2, 2026), 7, kStamp).assets, 12); // and it can run again
}

void TestDepreciation::changeByAnotherWorkstationPostsNothing() {
    Register r;
    for (int id = 1; id <= 3; ++id)
        r.addAsset(id, "1200.00", "0", 10, QDate(2025, 1, 15));
    const QStringList before = r.values();
    // A second Connection to the same database file plays the other workstation.
    db::Connection other;
    other.open(r.database.path());
    bool changed = false;
    try {
        // Only the first callback inserts, so the change happens once, while the run is in
        // progress.
        post(r.c, month(2, 2026), 7, kStamp, [&](int, int) {
            if (changed) return;
            changed = true;
            // Another workstation saves an entry for asset 2 while the run is under way.
            other.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL, D_DATA, N_VALOR) "
                          "VALUES (2, 1, 8, '2026-02-10', 10.00)");
        });
        QFAIL("the run should have failed");
    } catch (const db::Error& e) {
        // failureText turns the error into a message blaming another workstation.
        QVERIFY(failureText(e).contains(QStringLiteral("outra estação")));
    }
    // The other connection's entry outlives the failed run, so it is removed before comparing with
    // the snapshot.
    other.execute("DELETE FROM LANCAMENTOSBM");
    QCOMPARE(r.values(), before);
    QCOMPARE(r.count("SELECT COUNT(*) FROM DEPRECIACOES"), 0);
}

void TestDepreciation::changeSinceThePreviewIsRefused() {
    Register r;
    r.addAsset(1, "1200.00", "0", 10, QDate(2025, 1, 15));
    const Plan seen = preview(r.c, month(2, 2026), 7);
    r.addAsset(2, "2400.00", "0", 10, QDate(2025, 1, 15));
    try {
        // Passing the preview makes post compare the register with it; {} is an empty progress
        // callback.
        post(r.c, month(2, 2026), 7, kStamp, {}, &seen);
        QFAIL("expected a refusal");
    } catch (const Refused& e) {
        // February 2026 is month 13 of 120 for assets incorporated in January 2025, leaving 108:
        // 1200.00 / 108 = 11.11 and 2400.00 / 108 = 22.22, together 33,33 in decimal-comma form.
        QCOMPARE(e.text(),
                 QStringLiteral("Atenção, o cadastro foi alterado depois da prévia (agora "
                                "2 bens, total 33,33); visualize novamente antes de "
                                "processar!"));
    }
    // The refusal comes before any entry is written.
    QCOMPARE(r.count("SELECT COUNT(*) FROM LANCAMENTOSBM"), 0);
    const Plan again = preview(r.c, month(2, 2026), 7);
    QCOMPARE(post(r.c, month(2, 2026), 7, kStamp, {}, &again).assets, 2);
}

void TestDepreciation::refusals_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QDate>("processed");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    // Each row starts after February 2026 was posted, so 03/2026 is the only month accepted.
    QTest::newRow("month out of order")
        << "" << month(4, 2026) << 7
        << "Atenção, os meses são processados em ordem: o próximo é 03/2026!";
    QTest::newRow("month already processed")
        << "" << month(2, 2026) << 7 << "Atenção, a depreciação de 02/2026 já foi processada!";
    QTest::newRow("month before the last")
        << "" << month(1, 2026) << 7
        << "Atenção, os meses são processados em ordem: o próximo é 03/2026!";
    // The message shows the type code padded to three digits.
    QTest::newRow("type of another kind")
        << "" << month(3, 2026) << 8
        << "Atenção, o Tipo de Lançamento do Bem 008 não é do tipo \"1- Depreciação\"!";
    // Turning type 7 into kind '3' leaves no depreciation type at all.
    QTest::newRow("no depreciation type")
        << "UPDATE TIPOSL SET TIPO_T = '3' WHERE IDTIPOL = 7" << month(3, 2026) << 7
        << "Atenção, cadastre primeiro um Tipo de Lançamento do Bem do tipo \"1- Depreciação\"!";
}

void TestDepreciation::refusals() {
    QFETCH(QString, setup);
    QFETCH(QDate, processed);
    QFETCH(int, type);
    QFETCH(QString, message);
    Register r;
    r.addAsset(1, "1200.00", "0", 10, QDate(2025, 1, 15));
    post(r.c, month(2, 2026), 7, kStamp);
    if (!setup.isEmpty()) r.c.execute(setup);
    const QStringList before = r.values();
    // Attempt 0 previews and attempt 1 posts; both must refuse with the same message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                preview(r.c, processed, type);
            else
                post(r.c, processed, type, kStamp);
            QFAIL("expected a refusal");
        } catch (const Refused& e) {
            QCOMPARE(e.text(), message);
        }
    }
    QCOMPARE(r.values(), before);
}

void TestDepreciation::undoRefusedAfterAnEntryWasEditedByHand() {
    Register r;
    r.addAsset(1, "1200.00", "0", 10, QDate(2025, 1, 15));
    r.addAsset(2, "1200.00", "0", 10, QDate(2025, 1, 15));
    post(r.c, month(2, 2026), 7, kStamp);
    // Asset 2's only entry is the one the February run posted.
    r.c.execute("UPDATE LANCAMENTOSBM SET N_VALOR = -5.00 WHERE IDBEMM = 2");
    const QStringList before = r.values();
    try {
        undoLast(r.c);
        QFAIL("expected a refusal");
    } catch (const Refused& e) {
        QVERIFY(e.text().startsWith(
            QStringLiteral("Atenção, 1 lançamento(s) da depreciação de 02/2026")));
    }
    QCOMPARE(r.values(), before);
    // An asset deleted since (its entries went with it) does not stop the undo.
    r.c.execute("DELETE FROM BENSMOVEIS WHERE IDBEMM = 2");
    // With asset 2 gone, the remaining run entry matches, so the undo goes through.
    undoLast(r.c);
    // Asset 1 is back at its value before February's 10.00.
    QCOMPARE(r.current(1).toDecimalString(), QStringLiteral("1200.00"));
    try {
        // No run remains, so a second undo is refused.
        undoLast(r.c);
        QFAIL("expected a refusal");
    } catch (const Refused& e) {
        QCOMPARE(e.text(), QStringLiteral("Atenção, nenhuma depreciação foi processada!"));
    }
}

void TestDepreciation::olderDatabaseGetsTheRunTables() {
    Register r;
    r.c.execute("DROP TABLE DEPRECIACOES_BM");
    r.c.execute("DROP TABLE DEPRECIACOES");
    // addOwnTables returns the names of the tables it created, in this order.
    QCOMPARE(upgrades::addOwnTables(r.c),
             QStringList({QStringLiteral("DEPRECIACOES"), QStringLiteral("DEPRECIACOES_BM")}));
    // A second call finds both tables and creates nothing.
    QCOMPARE(upgrades::addOwnTables(r.c), QStringList());
    QCOMPARE(r.count("SELECT COUNT(*) FROM DEPRECIACOES"), 0);
}

QTEST_GUILESS_MAIN(TestDepreciation)
#include "test_depreciation.moc"

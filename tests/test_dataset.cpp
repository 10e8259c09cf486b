/*
 * Exercises db::Dataset, a cached record set, against a fresh test database built for each test,
 * and the db::DatasetModel view of it. Each test builds the two tables, points a Dataset at the
 * connection with a SELECT, and opens it. It then edits rows in memory, posts them, and calls
 * applyUpdates to write the pending changes. Afterwards it reads the database directly through
 * queryRow to check what was written or refused. The order open, append/edit/remove, post,
 * applyUpdates follows the order the Dataset expects, and later assertions rely on the records
 * left by earlier steps within the same test.
 */
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "tests/support/test_database.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using db::Dataset;
using db::Value;

namespace {

// A small table with every kind of column the registries use, and a second table the
// first one refers to.
std::unique_ptr<TestDatabase> makeDatabase() {
    auto t = std::make_unique<TestDatabase>();
    auto& c = t->connection();
    c.execute("CREATE TABLE PESSOAS (IDPESSOA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), "
              "N_VALOR NUMERIC(15,2), D_DATA DATE, B_OBS BLOB SUB_TYPE 1 SEGMENT SIZE 80, "
              "IDCIDADE INTEGER)");
    c.execute("CREATE TABLE CIDADES (IDCIDADE INTEGER NOT NULL PRIMARY KEY, CIDADE VARCHAR(50))");
    c.execute("INSERT INTO CIDADES VALUES (1, 'MACEIÓ')");
    // Keys 1, 2 and 7 leave gaps at 3 and 8 for inserts. Row 2 points at city 9, which has no row,
    // so the left join gives it a null CIDADE. Row 7 holds the largest value NUMERIC(15,2) allows.
    c.execute("INSERT INTO PESSOAS VALUES (1, 'ANA', 1234.5, '2019-03-05', 'nota', 1)");
    c.execute("INSERT INTO PESSOAS VALUES (2, 'BRUNO', 0.1, NULL, NULL, 9)");
    c.execute("INSERT INTO PESSOAS VALUES (7, 'CARLA', 99999999999.99, NULL, NULL, NULL)");
    return t;
}

// The editing dataset of a screen: one row by key, with a joined read-only companion.
void setUpRecord(Dataset& ds, db::Connection& c) {
    // Only PESSOAS is named as the update table, and IDPESSOA as the key. The test expects the
    // joined CIDADE column to come back read-only, while the PESSOAS columns stay writable.
    ds.setConnection(&c);
    ds.setCommandText("SELECT A.IDPESSOA, A.NOME, A.N_VALOR, A.D_DATA, A.B_OBS, A.IDCIDADE, "
                      "C.CIDADE FROM PESSOAS A LEFT JOIN CIDADES C ON C.IDCIDADE = A.IDCIDADE "
                      "WHERE A.IDPESSOA=:UM");
    ds.setUpdateTable("PESSOAS");
    ds.setKeyFields({"IDPESSOA"});
    ds.fieldSettings("IDPESSOA").displayFormat = "000";
    ds.fieldSettings("N_VALOR").displayFormat = "###,###,##0.00";
}

// The default condition "1=1" counts every row. Callers pass a bare SQL condition that is pasted
// after WHERE.
int count(db::Connection& c, const QString& where = "1=1") {
    return int(c.queryRow("SELECT COUNT(*) FROM PESSOAS WHERE " + where)[0].toInt());
}

} // namespace

class TestDataset : public QObject {
    Q_OBJECT
private slots:
    void opensWithParameterAndTypedFields();
    void appendEditDeleteAreAppliedByKey();
    void concurrentChangesAreRefused();
    void keyCollisionsDrawFreshKeys();
    void failedChangesAreCountedAndKept();
    void cancelUpdatesRestoresRows();
    void postChecksRequiredAndBeforePostRuns();
    void eventsFireInOrder();
    void textIsParsedByFieldType_data();
    void textIsParsedByFieldType();
    void sortAndNearestMatch();
    void modelFollowsDataset();
};

void TestDataset::opensWithParameterAndTypedFields() {
    auto t = makeDatabase();
    Dataset ds;
    setUpRecord(ds, t->connection());
    // The parameter name is taken from the ":UM" placeholder in the command text, without the
    // colon.
    QCOMPARE(ds.paramNames(), QStringList{"UM"});
    ds.setParam("UM", 1);
    ds.open();
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(ds.recordCount(), 1);
    // The "000" format pads key 1 to three digits.
    QCOMPARE(ds.displayText("IDPESSOA"), QString("001"));
    // 1234.5 is held as 123450 whole cents. The display uses a dot to group thousands and a comma
    // for decimals.
    QCOMPARE(ds.value("N_VALOR").toMoney().cents(), 123450);
    QCOMPARE(ds.displayText("N_VALOR"), QString("1.234,50"));
    QCOMPARE(ds.displayText("D_DATA"), QString("05/03/2019"));
    QCOMPARE(ds.value("B_OBS").toText(), QString("nota"));
    QCOMPARE(ds.value("CIDADE").toText(), QString("MACEIÓ"));
    QCOMPARE(ds.field(ds.fieldIndex("NOME")).size, 10);
    QVERIFY(ds.field(ds.fieldIndex("IDPESSOA")).required);
    QVERIFY(ds.field(ds.fieldIndex("CIDADE")).readOnly);
    QVERIFY(!ds.field(ds.fieldIndex("NOME")).readOnly);

    // Refetch with a new parameter; a key with no row gives an empty dataset.
    ds.close();
    ds.setParam("UM", 7);
    ds.open();
    // 99999999999.99 is 9999999999999 cents, beyond 32 bits. The LL suffix keeps the comparison in
    // 64-bit.
    QCOMPARE(ds.value("N_VALOR").toMoney().cents(), 9999999999999LL);
    QCOMPARE(ds.displayText("N_VALOR"), QString("99.999.999.999,99"));
    ds.close();
    // The key is given as the text "42", and no row has that key. The dataset still knows its
    // seven columns, but it has no current record, shown by recNo -1.
    ds.setParam("UM", "42");
    ds.open();
    QVERIFY(ds.isEmpty());
    QCOMPARE(ds.recNo(), -1);
    QCOMPARE(ds.fieldCount(), 7);
}

void TestDataset::appendEditDeleteAreAppliedByKey() {
    auto t = makeDatabase();
    auto& c = t->connection();
    Dataset ds;
    setUpRecord(ds, c);
    ds.setParam("UM", 1);
    ds.open();

    ds.append();
    QCOMPARE(ds.state(), Dataset::State::Insert);
    QVERIFY(ds.isNewRecord());
    ds.setValue("IDPESSOA", 8);
    ds.setValue("NOME", "O'NEIL; --");
    ds.setValue("N_VALOR", Money::fromCents(1));
    ds.setValue("B_OBS", "linha 1\nlinha 2");
    // CIDADE belongs to the joined table. It can be set in memory, but the inserted row is checked
    // only through PESSOAS columns.
    ds.setValue("CIDADE", "IGNORADA"); // companion: never written back
    ds.post();
    QCOMPARE(ds.changeCount(), 1);
    // applyUpdates returns the number of changes that failed, so zero means the insert reached the
    // table. Once applied, the record is no longer new and nothing is pending.
    QCOMPARE(ds.applyUpdates(0), 0);
    QCOMPARE(ds.changeCount(), 0);
    QVERIFY(!ds.isNewRecord());
    auto row = c.queryRow("SELECT NOME, N_VALOR, B_OBS FROM PESSOAS WHERE IDPESSOA = 8");
    // A quote, a semicolon and a double dash are expected back unchanged, as is a line break in
    // the blob.
    QCOMPARE(row[0].toText(), QString("O'NEIL; --"));
    QCOMPARE(row[1].toMoney().cents(), 1);
    QCOMPARE(row[2].toText(), QString("linha 1\nlinha 2"));
    QCOMPARE(ds.recordCount(), 2); // the record read plus the one appended

    // Edit changes only the changed columns, located by the key and their original values:
    // another column changed meanwhile by someone else is kept.
    ds.edit();
    ds.setValue("NOME", "NOVO");
    ds.setValue("B_OBS", "outra nota");
    ds.post();
    // N_VALOR is changed directly on the table. Because the edit touched only NOME and B_OBS, the
    // later check finds 500 cents, not the 1 cent the dataset still holds.
    c.execute("UPDATE PESSOAS SET N_VALOR = 5 WHERE IDPESSOA = 8"); // someone else
    QCOMPARE(ds.applyUpdates(0), 0);
    row = c.queryRow("SELECT NOME, N_VALOR, B_OBS FROM PESSOAS WHERE IDPESSOA = 8");
    QCOMPARE(row[0].toText(), QString("NOVO"));
    QCOMPARE(row[1].toMoney().cents(), 500);
    QCOMPARE(row[2].toText(), QString("outra nota"));

    // Deleting a row changed meanwhile is refused; read again, it goes.
    ds.remove();
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.applyUpdates(0), 1);
    QCOMPARE(ds.lastFailure(), Dataset::ApplyFailure::ChangedElsewhere);
    QCOMPARE(count(c, "IDPESSOA = 8"), 1);
    ds.close();
    ds.setParam("UM", 8);
    ds.open();
    ds.remove();
    QCOMPARE(ds.applyUpdates(0), 0);
    QCOMPARE(count(c, "IDPESSOA = 8"), 0);
    // The three seeded rows remain after row 8 was inserted and then deleted.
    QCOMPARE(count(c), 3);
}

// Two workstations change the same record: the first save wins, the second is refused
// (not silently written over it), and so are a change to a deleted row and a delete of a
// changed one.
void TestDataset::concurrentChangesAreRefused() {
    auto t = makeDatabase();
    auto& c = t->connection();
    Dataset a, b;
    // Both datasets read row 1 and enter edit before either one saves, so both hold "ANA" as the
    // original NOME.
    for (Dataset* ds : {&a, &b}) {
        setUpRecord(*ds, c);
        ds->setParam("UM", 1);
        ds->open();
        ds->edit();
    }
    a.setValue("NOME", "DE A");
    b.setValue("NOME", "DE B");
    b.setValue("B_OBS", "nota de B");
    // applyUpdates is called while the dataset is still editing. The test expects the pending edit
    // to be posted and written.
    QCOMPARE(a.applyUpdates(0), 0);
    QCOMPARE(a.lastFailure(), Dataset::ApplyFailure::None);
    // b's original NOME no longer matches "DE A", so its whole change is refused. Its B_OBS change
    // is not written either, and the change stays pending.
    QCOMPARE(b.applyUpdates(0), 1);
    QCOMPARE(b.lastFailure(), Dataset::ApplyFailure::ChangedElsewhere);
    QCOMPARE(b.changeCount(), 1); // still pending: the screen decides
    auto row = c.queryRow("SELECT NOME, B_OBS FROM PESSOAS WHERE IDPESSOA = 1");
    QCOMPARE(row[0].toText(), QString("DE A"));
    QCOMPARE(row[1].toText(), QString("nota"));

    // A null original is matched too (IS NOT DISTINCT FROM).
    b.close();
    b.setParam("UM", 2);
    b.open();
    b.edit();
    // Row 2's date starts null. The update must match that null original to succeed.
    b.setValue("D_DATA", QDate(2020, 1, 2));
    QCOMPARE(b.applyUpdates(0), 0);
    QCOMPARE(c.queryRow("SELECT D_DATA FROM PESSOAS WHERE IDPESSOA = 2")[0].toDate(),
             QDate(2020, 1, 2));

    // Changing a row deleted meanwhile.
    b.edit();
    b.setValue("NOME", "FANTASMA");
    // The row vanishes between the edit and the apply, so the update matches nothing and is
    // reported like any other change made elsewhere.
    c.execute("DELETE FROM PESSOAS WHERE IDPESSOA = 2");
    QCOMPARE(b.applyUpdates(0), 1);
    QCOMPARE(b.lastFailure(), Dataset::ApplyFailure::ChangedElsewhere);
    QCOMPARE(count(c, "IDPESSOA = 2"), 0);
}

// A new row refused for its key draws a fresh key through the data module's hook, at most
// three times; then the failure is reported as a key violation.
void TestDataset::keyCollisionsDrawFreshKeys() {
    auto t = makeDatabase();
    auto& c = t->connection();
    Dataset ds;
    setUpRecord(ds, c);
    ds.setParam("UM", 1);
    ds.open();
    int draws = 0;
    // The hook rewrites the key in the row about to be inserted and returns true to ask for
    // another try. Here MAX is 7, so the new key is 8.
    ds.onKeyCollision([&](Dataset& d, db::Row& values) {
        ++draws;
        values[d.fieldIndex("IDPESSOA")] =
            Value(qint64(c.queryRow("SELECT MAX(IDPESSOA) FROM PESSOAS")[0].toInt() + 1));
        return true;
    });
    ds.append();
    // Key 2 already exists, so the first insert fails and triggers exactly one draw.
    ds.setValue("IDPESSOA", 2); // taken
    ds.setValue("NOME", "NOVA");
    QCOMPARE(ds.applyUpdates(0), 0);
    QCOMPARE(draws, 1);
    QCOMPARE(ds.value("IDPESSOA").toInt(), 8);
    QCOMPARE(c.queryRow("SELECT NOME FROM PESSOAS WHERE IDPESSOA = 8")[0].toText(),
             QString("NOVA"));

    // A hook that keeps drawing taken keys gives up after three fresh keys.
    draws = 0;
    ds.onKeyCollision([&](Dataset& d, db::Row& values) {
        ++draws;
        // The hook always returns key 1, which is taken, so each retry fails until the redraw
        // limit is used up.
        values[d.fieldIndex("IDPESSOA")] = Value(qint64(1));
        return true;
    });
    ds.append();
    ds.setValue("IDPESSOA", 7);
    QCOMPARE(ds.applyUpdates(0), 1);
    QCOMPARE(draws, Dataset::keyRedraws);
    QCOMPARE(ds.lastFailure(), Dataset::ApplyFailure::KeyViolation);
    // Only row 8 was added; the failed insert left the table unchanged.
    QCOMPARE(count(c), 4);
}

void TestDataset::failedChangesAreCountedAndKept() {
    auto t = makeDatabase();
    auto& c = t->connection();
    Dataset ds;
    setUpRecord(ds, c);
    ds.setParam("UM", 2);
    ds.open();

    // A duplicate key is refused by the database: one failed change, still pending.
    ds.append();
    ds.setValue("IDPESSOA", 1);
    ds.post();
    // The duplicate key 1 is refused, and no collision hook is set here. The record stays new and
    // pending.
    QCOMPARE(ds.applyUpdates(0), 1);
    QCOMPARE(ds.changeCount(), 1);
    QVERIFY(ds.isNewRecord());
    // Corrected and posted again, the same pending insert goes through.
    ds.edit();
    ds.setValue("IDPESSOA", 3);
    ds.post();
    QCOMPARE(ds.applyUpdates(0), 0);
    QCOMPARE(count(c, "IDPESSOA = 3"), 1);

    // A row deleted by someone else: the update finds nothing and counts as failed.
    ds.setRecNo(0);
    c.execute("DELETE FROM PESSOAS WHERE IDPESSOA = 2");
    ds.edit();
    ds.setValue("NOME", "X");
    ds.post();
    QCOMPARE(ds.applyUpdates(0), 1);
    QCOMPARE(ds.changeCount(), 1);
    // Removing the record whose update failed still leaves one failed change when applied.
    ds.remove();
    QCOMPARE(ds.applyUpdates(-1), 1);
}

void TestDataset::cancelUpdatesRestoresRows() {
    auto t = makeDatabase();
    auto& c = t->connection();
    Dataset ds;
    setUpRecord(ds, c);
    ds.setParam("UM", 1);
    ds.open();
    // After the only record is removed the dataset is empty. The removal and the following insert
    // are both held in memory only.
    ds.remove();
    QVERIFY(ds.isEmpty());
    ds.append();
    ds.setValue("IDPESSOA", 50);
    ds.post();
    // Discarding pending changes brings back the removed row and drops the appended one. The table
    // is never touched, so it still has three rows.
    ds.cancelUpdates();
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.value("IDPESSOA").toInt(), 1);
    QCOMPARE(ds.value("NOME").toText(), QString("ANA"));
    QCOMPARE(ds.changeCount(), 0);
    QCOMPARE(count(c), 3);

    // Cancelling an edit restores the values; cancelling an insert drops the record.
    ds.edit();
    ds.setValue("NOME", "OUTRA");
    ds.cancel();
    QCOMPARE(ds.value("NOME").toText(), QString("ANA"));
    ds.append();
    ds.cancel();
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.value("IDPESSOA").toInt(), 1);
}

void TestDataset::postChecksRequiredAndBeforePostRuns() {
    auto t = makeDatabase();
    Dataset ds;
    setUpRecord(ds, t->connection());
    ds.setParam("UM", 1);
    ds.open();
    ds.append();
    // IDPESSOA is required, and a new record has no key yet, so post throws and the dataset stays
    // in Insert.
    QVERIFY_THROWS_EXCEPTION(db::Error, ds.post());
    QCOMPARE(ds.state(), Dataset::State::Insert);
    // The hook fills in the key before the required check, so the second post succeeds.
    ds.onBeforePost([](Dataset& d) {
        if (d.isNewRecord()) d.setValue("IDPESSOA", 77);
    });
    ds.post();
    QCOMPARE(ds.value("IDPESSOA").toInt(), 77);
    // After a successful post the dataset is back in browse, where setValue throws.
    QVERIFY_THROWS_EXCEPTION(db::Error, ds.setValue("NOME", "X")); // not editing
}

void TestDataset::eventsFireInOrder() {
    auto t = makeDatabase();
    Dataset ds;
    setUpRecord(ds, t->connection());
    ds.setParam("UM", 1);
    ds.open();
    QStringList calls;
    // afterInsert sets the key itself, which raises the first field change. The field-change
    // handler nulls NOME when it is "RUIM", a nested change that also raises an event. Setting
    // null over null raises none. The fieldChanged signal is counted the same way, giving three.
    ds.onAfterInsert([&](Dataset& d) {
        calls << "afterInsert";
        d.setValue("IDPESSOA", 9);
    });
    ds.onAfterEdit([&](Dataset&) { calls << "afterEdit"; });
    ds.onBeforePost([&](Dataset&) { calls << "beforePost"; });
    ds.onFieldChange([&](Dataset& d, const QString& f) {
        calls << "change " + f;
        if (f == "NOME" && d.value("NOME").toText() == "RUIM") d.setValue("NOME", Value());
    });
    QSignalSpy changed(&ds, &Dataset::fieldChanged);
    ds.append();
    ds.setValue("NOME", "RUIM");
    QVERIFY(ds.value("NOME").isNull());
    ds.setValue("NOME", Value()); // no change, no event
    ds.post();
    ds.edit();
    QCOMPARE(calls, (QStringList{"afterInsert", "change IDPESSOA", "change NOME", "change NOME",
                                 "beforePost", "afterEdit"}));
    QCOMPARE(changed.count(), 3);
}

void TestDataset::textIsParsedByFieldType_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("integer") << "IDCIDADE"
                             << "12" << true << "12";
    QTest::newRow("integer letters") << "IDCIDADE"
                                     << "12A" << false << "";
    QTest::newRow("money") << "N_VALOR"
                           << "1.234,5" << true << "1.234,50";
    QTest::newRow("money letters") << "N_VALOR"
                                   << "abc" << false << "";
    QTest::newRow("date") << "D_DATA"
                          << "29/02/2020" << true << "29/02/2020";
    QTest::newRow("date not existing") << "D_DATA"
                                       << "31/02/2019" << false << "";
    QTest::newRow("text at size") << "NOME"
                                  << "ABCDEFGHIJ" << true << "ABCDEFGHIJ";
    QTest::newRow("text too long") << "NOME"
                                   << "ABCDEFGHIJK" << false << "";
    // Empty text is accepted and stored as null, which shows as empty.
    QTest::newRow("empty is null") << "NOME"
                                   << "" << true << "";
}

void TestDataset::textIsParsedByFieldType() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    auto t = makeDatabase();
    Dataset ds;
    setUpRecord(ds, t->connection());
    // Row 2 has nulls in several columns, so a refused text must leave that null in place.
    ds.setParam("UM", 2);
    ds.open();
    ds.edit();
    const Value before = ds.value(field);
    QCOMPARE(ds.setText(field, text), accepted);
    if (accepted)
        QCOMPARE(ds.displayText(field), shown);
    else
        QCOMPARE(ds.value(field), before);
}

void TestDataset::sortAndNearestMatch() {
    auto t = makeDatabase();
    Dataset ds;
    ds.setConnection(&t->connection());
    ds.setCommandText(
        "SELECT IDPESSOA, UPPER(NOME) AS NOME, N_VALOR FROM PESSOAS ORDER BY IDPESSOA");
    ds.open();
    QVERIFY(ds.field(1).readOnly);
    // Sorting moves the current record along with it. ANA was current after open and is still
    // current after the sort.
    ds.sortBy("NOME");
    QCOMPARE(ds.value("NOME").toText(), QString("ANA")); // stays on the current record
    // locateNearest moves to the first record at or after the given value in sort order. "BR"
    // finds BRUNO, and "BZ" falls through to CARLA. "ZZ" is past every name, so it returns false,
    // and an empty value lands on the first record.
    ds.locateNearest("NOME", "BR");
    QCOMPARE(ds.value("IDPESSOA").toInt(), 2);
    ds.locateNearest("NOME", "BZ");
    QCOMPARE(ds.value("NOME").toText(), QString("CARLA"));
    QVERIFY(!ds.locateNearest("NOME", "ZZ"));
    ds.locateNearest("NOME", "");
    QCOMPARE(ds.recNo(), 0);
    ds.sortBy("N_VALOR");
    // Sorted by value, the amounts are 10 cents, 123450 and the maximum. The first one at or above
    // 500 cents belongs to row 1.
    ds.locateNearest("N_VALOR", Money::fromCents(500));
    QCOMPARE(ds.value("IDPESSOA").toInt(), 1);
    ds.sortBy("IDPESSOA");
    // No key is 3, so the next key up, 7, is chosen.
    ds.locateNearest("IDPESSOA", 3);
    QCOMPARE(ds.value("IDPESSOA").toInt(), 7);
    QVERIFY(ds.locate("NOME", "BRUNO"));
    QCOMPARE(ds.value("IDPESSOA").toInt(), 2);
    ds.close();
    // Reopening clears the sort field.
    ds.open();
    QVERIFY(ds.sortField().isEmpty());
}

void TestDataset::modelFollowsDataset() {
    auto t = makeDatabase();
    Dataset ds;
    ds.setConnection(&t->connection());
    ds.setCommandText("SELECT IDPESSOA, NOME, N_VALOR FROM PESSOAS ORDER BY IDPESSOA");
    // The model shows each field's display format, so key 7 appears as "000007".
    ds.fieldSettings("IDPESSOA").displayFormat = "000000";
    db::DatasetModel model(&ds);
    // An empty title makes the header fall back to the field name. The model has no rows until the
    // dataset is open.
    model.setColumns({{"IDPESSOA", "Código"}, {"NOME", ""}});
    QCOMPARE(model.rowCount(), 0);
    ds.open();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Código"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("NOME"));
    QCOMPARE(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QString("000007"));
    ds.sortBy("NOME");
    // The model rows follow the dataset's sort order. After sorting by NOME, the third row is
    // CARLA.
    ds.setRecNo(2);
    QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QString("CARLA"));
}

// The dataset and its model are exercised without widgets, so a GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestDataset)
#include "test_dataset.moc"

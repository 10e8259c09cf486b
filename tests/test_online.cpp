/*
 * Checks the on-line mode against a Firebird server at 127.0.0.1. A database created through the
 * server must get the same tables, keys, triggers and procedures as one made by the embedded
 * engine. Its triggers and procedure must behave the same there. Neither the connection nor the
 * admin tool may create over an existing file. Both tests keep their files in one temporary
 * directory that every user may write to.
 */
#include "core/profile.h"
#include "db/schema.h"
#include "tests/support/catalogue.h"
#include "tests/support/schema_database.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using db::Value;

// The on-line mode: a database on the Firebird server at 127.0.0.1, reached as "host:path".
// The server runs as its own user, so the database lives in a directory it may write to and
// that this test may clean up.
class TestOnline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void schemaAndTriggersThroughServer();
    void adminToolCreatesOnServerAndNeverOverwrites();

private:
    QTemporaryDir m_dir{QStringLiteral("/tmp/tessara-online-XXXXXX")};
};

void TestOnline::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Owner, group and others all get read, write and execute, so the server, running under
    // another account, can create the .FDB files here.
    QVERIFY(QFile::setPermissions(
        m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                          QFileDevice::ExeGroup));
    setUpProfile();
}

void TestOnline::schemaAndTriggersThroughServer() {
    const QString file = m_dir.filePath(QStringLiteral("ONLINE.FDB"));
    db::Connection c;
    // The host prefix sends creation through the server, which is why the file's owner checked
    // next is the server's account and not this process.
    schema::createDatabase(c, QStringLiteral("127.0.0.1:") + file, profile().shiftCount);
    QCOMPARE(QFileInfo(file).owner(), QStringLiteral("firebird")); // made by the server

    // The same schema as a database made by the embedded engine.
    SchemaDatabase local;
    // Compared with a schema the embedded engine made, one catalogue at a time: tables, foreign
    // keys, triggers and procedures.
    QCOMPARE(catalogue::tables(c), catalogue::tables(local.connection()));
    QCOMPARE(catalogue::foreignKeys(c), catalogue::foreignKeys(local.connection()));
    QCOMPARE(catalogue::triggers(c), catalogue::triggers(local.connection()));
    QCOMPARE(catalogue::procedures(c), catalogue::procedures(local.connection()));
    QCOMPARE(c.queryRow("SELECT USUARIO FROM USUARIOS WHERE IDUSUARIO = '0001'")[0].toText(),
             QStringLiteral("ADMINISTRADOR"));

    // Triggers and procedure at work on the server.
    c.execute(
        "INSERT INTO BENSMOVEIS (IDBEMM, BEM, N_VALORAQUISICAO, N_VRESIDUAL, I_ORIGINAL_ANOS) "
        "VALUES (1, ?, ?, NULL, 8)",
        {QStringLiteral("MÁQUINA DE COSTURA € 1"), Money::fromCents(150000)});
    // The triggers must reflect a movement of -123,45 on asset 1: depreciation becomes -12345
    // cents and current value 150000 - 12345 = 137655 cents.
    c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (1, 1, ?)",
              {Money::fromCents(-12345)});
    // Classification '3' and state '2' come back as ATIVO and ESTADO_BEM, read together as "32",
    // and useful life 4 becomes I_PREVISAO_ANOS.
    c.execute(
        "INSERT INTO CLASSIFICACAO_BM (IDBEMM, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, D_DATA, "
        "I_VIDAUTIL) VALUES (1, 1, '3', '2', ?, 4)",
        {QDate(2019, 6, 1)});
    c.execute(
        "INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA) VALUES (1, 1, 7, ?)",
        {QDate(2019, 9, 1)});
    // Register 2 has the earlier date, and the procedure still reports department 7 of 2019-09-01,
    // so the latest date wins over the highest register.
    c.execute(
        "INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA) VALUES (1, 2, 3, ?)",
        {QDate(2019, 1, 1)});
    const auto a = c.queryRow("SELECT BEM, N_DEPRECIACAO, N_VALORATUAL, ATIVO, ESTADO_BEM, "
                              "I_PREVISAO_ANOS FROM BENSMOVEIS WHERE IDBEMM = 1");
    QCOMPARE(a[0].toText(), QStringLiteral("MÁQUINA DE COSTURA € 1"));
    QCOMPARE(a[1].toMoney().cents(), -12345LL);
    QCOMPARE(a[2].toMoney().cents(), 150000LL - 12345);
    QCOMPARE(a[3].toText() + a[4].toText(), QStringLiteral("32"));
    QCOMPARE(a[5].toInt(), 4);
    const auto d = c.queryRow("SELECT S_IDDEPARTAMENTO, S_D_DATA FROM SP_DEPARTAMENTOATUAL_BM");
    QCOMPARE(d[0].toInt(), 7);
    QCOMPARE(d[1].toDate(), QDate(2019, 9, 1));
    QCOMPARE(c.execute("DELETE FROM BENSMOVEIS"), 1);
    // Deleting the asset also removed its department rows.
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM DEPBM_IDA")[0].toInt(), 0);

    // An existing database is never overwritten.
    c.close();
    db::Connection again;
    QVERIFY_THROWS_EXCEPTION(db::Error, again.create(QStringLiteral("127.0.0.1:") + file));
}

void TestOnline::adminToolCreatesOnServerAndNeverOverwrites() {
    const QString file = m_dir.filePath(QStringLiteral("ADMIN.FDB"));
    const QString database = QStringLiteral("127.0.0.1:") + file;
    // Runs the admin tool with the given arguments, waits up to 120000 ms and returns its exit
    // code.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(TESSARA_ADMIN), args);
        p.waitForFinished(120000);
        return p.exitCode();
    };
    QCOMPARE(run({QStringLiteral("create-db"), database, QStringLiteral("--demo")}), 0);
    QCOMPARE(QFileInfo(file).owner(), QStringLiteral("firebird"));
    db::Connection c;
    c.open(database);
    // A count above zero shows that --demo filled the new database.
    const qint64 assets = c.queryRow("SELECT COUNT(*) FROM BENSMOVEIS")[0].toInt();
    QVERIFY(assets > 0);
    c.close();

    // A second run is refused and leaves the database as it was.
    QCOMPARE(run({QStringLiteral("create-db"), database}), 1);
    c.open(database);
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM BENSMOVEIS")[0].toInt(), assets);
}

QTEST_GUILESS_MAIN(TestOnline)
#include "test_online.moc"

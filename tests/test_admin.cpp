/*
 * Drives the administration tool as a separate process and checks the databases that the tool and
 * the in-process seeders leave behind. admin() runs the binary and captures its exit code and both
 * output streams, so each test can match exit codes and Portuguese message fragments from a table
 * of cases. count() reads a single aggregate, and checkValues() recomputes the derived asset
 * columns from their detail rows, so any test that seeds data can assert that triggers and seeders
 * agree with the rows. The embedded engine lets only one process hold a file at a time, so a test
 * closes its own connection before the tool runs on that file, except where that clash is the
 * thing being tested.
 */
#include "core/profile.h"
#include "db/cleanup.h"
#include "db/own_tables.h"
#include "db/schema.h"
#include "tests/support/schema_database.h"
#include "tools/bench_data.h"
#include "tools/demo_data.h"
#include "tools/seeding.h"
#include "util/routines.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one tool run. Both streams are decoded as UTF-8, so accented messages compare
// directly against QStringLiteral text.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

// Starts the binary whose path the TESSARA_ADMIN macro gives and waits up to 120 s for it. The
// QProcess is destroyed on return, so a run still going at that point does not outlive the call.
Run admin(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TESSARA_ADMIN), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Takes column 0 of the first row as an integer. Every caller passes a COUNT(*) query, which
// always yields exactly one row, so the result is never empty here.
qint64 count(db::Connection& c, const QString& sql, const QList<db::Value>& params = {}) {
    return c.queryRow(sql, params)[0].toInt();
}

// The derived values that the screens and the triggers keep must agree with the rows.
void checkValues(db::Connection& c) {
    // Movable assets break a rule when any of these holds: the depreciation differs from the sum
    // of their entries (zero when they have none, through COALESCE); the current value differs
    // from acquisition − residual + depreciation; or the residual differs from acquisition ×
    // residual percentage / 100, cast to NUMERIC(15,2). For example, an acquisition of 1000.00 at
    // 10% gives a residual of 100.00, and entries summing to −50.00 give a current value of 1000 −
    // 100 − 50 = 850.00. No row may break any rule.
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS B WHERE B.N_DEPRECIACAO <> (SELECT "
                      "COALESCE(SUM(L.N_VALOR), 0) FROM LANCAMENTOSBM L WHERE L.IDBEMM = B.IDBEMM) "
                      "OR B.N_VALORATUAL <> B.N_VALORAQUISICAO - B.N_VRESIDUAL + B.N_DEPRECIACAO "
                      "OR B.N_VRESIDUAL <> CAST(B.N_VALORAQUISICAO * B.N_PRESIDUAL / 100 AS "
                      "NUMERIC(15,2))"),
             0LL);
    // Real estate has no residual term, so its current value is the acquisition plus the summed
    // entries.
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSIMOVEIS B WHERE B.N_DEPRECIACAO <> (SELECT "
                      "COALESCE(SUM(L.N_VALOR), 0) FROM LANCAMENTOSBI L WHERE L.IDBEMI = B.IDBEMI) "
                      "OR B.N_VALORATUAL <> B.N_VALORAQUISICAO + B.N_DEPRECIACAO"),
             0LL);
    // Movable assets follow their latest evaluation only when it states a useful life.
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS B WHERE B.ATIVO IS NULL OR "
                      "B.I_PREVISAO_ANOS IS NULL OR (NOT EXISTS (SELECT 1 FROM CLASSIFICACAO_BM A "
                      "WHERE A.IDBEMM = B.IDBEMM) AND (B.ATIVO <> '1' OR B.I_PREVISAO_ANOS <> "
                      "B.I_ORIGINAL_ANOS))"),
             0LL);
    // Every history row names an existing department; a move under a transfer authorization
    // goes to the department the authorization names.
    for (const char* side : {"BM", "BI"})
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM DEP%1_IDA H WHERE NOT EXISTS "
                                         "(SELECT 1 FROM DEPARTAMENTOS D WHERE D.IDDEPARTAMENTO = "
                                         "H.IDDEPARTAMENTO) OR (H.I_AUTORIZACAO IS NOT NULL AND "
                                         "NOT EXISTS (SELECT 1 FROM AUTORIZACOES_TRANSF T WHERE "
                                         "T.I_AUTORIZACAO = H.I_AUTORIZACAO AND "
                                         "T.IDDEPARTAMENTO_PARA = H.IDDEPARTAMENTO))")
                              .arg(QLatin1String(side))),
                 0LL);
}

} // namespace

// The test slots run in declaration order after initTestCase. initTestCase sets up the compiled
// profile, so profile().shiftCount is ready for seeding and for deciphering.
class TestAdmin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpProfile(); }
    void refusesBadPathsAndExistingFiles();
    void createsDatabaseFromCommandLine();
    void twoRunsOnOnePathLeaveOneCompleteDatabase();
    void interruptedRunLeavesNoTarget();
    void demoRegister();
    void benchRegister();
    void checkDigitsOfSeededNumbers();
    void depreciatesFromCommandLine();
};

// Every bad invocation must end with the exit code from its table row (2 for usage and option
// errors, 1 for refusals) and a matching message on stderr. None of them may alter the existing
// file or leave X.FDB behind.
void TestAdmin::refusesBadPathsAndExistingFiles() {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("EXISTE.FDB"));
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("conteúdo que não pode ser perdido");
    }
    // The snapshot is read after the writer's scope has closed, so the file has been flushed and
    // closed before its bytes are captured for the later comparison.
    const QByteArray before = [&] {
        QFile f(existing);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The path has two missing folder levels. The tool must name the parent folder nao/existe as
    // missing rather than create it.
    const QString missing = dir.filePath(QStringLiteral("nao/existe/NOVO.FDB"));
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    // Messages are matched as substrings, so short fragments such as "já existe" cover the --demo
    // and seed-bench variants without repeating the path. For --movables, both a word and a
    // negative number are rejected as not a whole number, with usage status 2.
    const QList<Case> cases = {
        {{}, 2, QStringLiteral("Uso: tessara-admin")},
        {{"apagar-tudo"}, 2, QStringLiteral("Erro: comando desconhecido: apagar-tudo")},
        {{"create-db"}, 2, QStringLiteral("Uso: tessara-admin create-db ARQUIVO [--demo]")},
        {{"create-db", existing},
         1,
         QStringLiteral("Erro: o arquivo %1 já existe; nada foi alterado.").arg(existing)},
        {{"create-db", existing, "--demo"}, 1, QStringLiteral("já existe")},
        {{"create-db", missing},
         1,
         QStringLiteral("Erro: a pasta %1 não existe.").arg(dir.filePath("nao/existe"))},
        {{"create-db", dir.filePath("X.FDB"), "--tudo"},
         2,
         QStringLiteral("opção desconhecida: --tudo")},
        {{"seed-bench", existing, "--movables", "10"}, 1, QStringLiteral("já existe")},
        {{"seed-bench", missing, "--movables", "10"}, 1, QStringLiteral("não existe")},
        {{"seed-bench", dir.filePath("X.FDB"), "--movables", "dez"},
         2,
         QStringLiteral("número inteiro")},
        {{"seed-bench", dir.filePath("X.FDB"), "--movables", "-5"},
         2,
         QStringLiteral("número inteiro")},
    };
    for (const Case& c : cases) {
        const Run r = admin(c.args);
        // The failing command line and the tool's stderr go into the failure text, so a failure in
        // the loop shows which case broke.
        QVERIFY2(r.exitCode == c.exitCode, qPrintable(c.args.join(u' ') + u'\n' + r.err));
        QVERIFY2(r.err.contains(c.message), qPrintable(r.err));
    }
    QFile f(existing);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The existing file is byte-identical after every run, including the create-db and seed-bench
    // attempts aimed at it.
    QCOMPARE(f.readAll(), before);
    // X.FDB is the target of the cases that fail on an option or a count, so no refused run may
    // leave a file there.
    QVERIFY(!QFile::exists(dir.filePath("X.FDB")));
}

// Covers create-db without and with --demo, and seed-bench, each on a new file in one temporary
// folder.
void TestAdmin::createsDatabaseFromCommandLine() {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("NOVO.FDB"));
    Run r = admin({"create-db", plain});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("Banco de dados criado: ") + plain));
    // The summary states fixed counts of the created schema objects, so any schema change that
    // alters a count must update this expected text.
    QVERIFY(r.out.contains(QStringLiteral("29 tabelas, 8 gatilhos, 2 procedimentos, 7 chaves "
                                          "estrangeiras em cascata")));
    db::Connection c;
    c.open(plain);
    // A fresh database holds only the first user and no assets.
    QCOMPARE(count(c, "SELECT COUNT(*) FROM USUARIOS"), 1LL);
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS"), 0LL);
    // While this process holds the file, the tool names that cause, not the engine's text.
    r = admin({"report", "11", plain, dir.filePath(QStringLiteral("centros.txt"))});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("está aberto em outro programa ou servidor")),
             qPrintable(r.err));
    // The connection is released only after the report attempt, so the clash is certain while the
    // tool runs. The demo database below can then be opened by this process again.
    c.close();

    const QString demo = dir.filePath(QStringLiteral("DEMO.FDB"));
    // Here --demo comes before the file name; the other tests put it after, so both orders are
    // covered.
    r = admin({"create-db", "--demo", demo});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("BENSMOVEIS")));
    c.open(demo);
    // The demo register holds 20 movable assets, the same count demoRegister checks for the
    // in-process fill.
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS"), 20LL);
    c.close();

    const QString bench = dir.filePath(QStringLiteral("BENCH.FDB"));
    // The tool reports one line per asset kind with the requested counts (150 movable, 20
    // real-estate rows), then a total.
    r = admin({"seed-bench", bench, "--movables", "150", "--realestate", "20"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("Bens móveis: 150 linhas em ")));
    QVERIFY(r.out.contains(QStringLiteral("Bens imóveis: 20 linhas em ")));
    QVERIFY(r.out.contains(QStringLiteral("Total: ")));
}

// Both runs race for the same file: one wins with a complete database, the other is refused
// and removes nothing but its own temporary file.
void TestAdmin::twoRunsOnOnePathLeaveOneCompleteDatabase() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("TESSARA.FDB"));
    // Both processes are started before either is awaited, so their creations on the same target
    // overlap.
    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->start(QStringLiteral(TESSARA_ADMIN), {"create-db", target, "--demo"});
    for (QProcess* p : {&first, &second})
        QVERIFY(p->waitForFinished(180000));
    // With non-negative statuses, a sum of 1 means one run returned 0 and the other returned 1.
    // Two successes (0) or two failures (2) both fail this check.
    QCOMPARE(first.exitCode() + second.exitCode(), 1);
    // The loser is whichever run exited non-zero, and its stderr must carry the "nothing was
    // changed" wording.
    const QString loser =
        QString::fromUtf8((first.exitCode() ? first : second).readAllStandardError());
    QVERIFY2(loser.contains(QStringLiteral("nada foi alterado")), qPrintable(loser));
    db::Connection c;
    c.open(target);
    QCOMPARE(count(c, "SELECT COUNT(*) FROM USUARIOS WHERE IDUSUARIO = '0001'"), 1LL);
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS"), 20LL);
    c.close();
    // Hidden files are listed too, so only the target remaining shows that neither run left a
    // temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"TESSARA.FDB"});
}

// Killed midway, a creation leaves nothing at the target; ended by a signal it can catch,
// it removes its temporary file too.
void TestAdmin::interruptedRunLeavesNoTarget() {
    // The first pass uses kill(), which the tool cannot intercept; the second uses terminate(),
    // which it can handle.
    for (const bool catchable : {false, true}) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("TESSARA.FDB"));
        QProcess p;
        p.start(QStringLiteral(TESSARA_ADMIN), {"create-db", target, "--demo"});
        QVERIFY(p.waitForStarted());
        const auto building = [&] {
            // Files with the .criando suffix in the target folder show that a creation is under
            // way.
            return QDir(dir.path()).entryList({"*.criando"}, QDir::Files | QDir::Hidden);
        };
        // Waits up to 60 s for such a file to appear, or for the tool to have ended. If it ended
        // first, the Running check that follows fails, because nothing was interrupted.
        QTRY_VERIFY_WITH_TIMEOUT(!building().isEmpty() || p.state() == QProcess::NotRunning, 60000);
        QVERIFY(p.state() == QProcess::Running);
        // A further 300 ms pause lets the signal arrive midway through the build rather than at
        // its very start.
        QTest::qWait(300);
        if (catchable)
            p.terminate();
        else
            p.kill();
        QVERIFY(p.waitForFinished(60000));
        // Either a non-zero status after a handled signal or a crash exit after kill counts as an
        // interrupted run.
        QVERIFY(p.exitCode() != 0 || p.exitStatus() == QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(target));
        // Only the catchable signal is required to remove the temporary file. After kill() only
        // the target itself must be absent.
        if (catchable) QVERIFY(building().isEmpty());
    }
}

// Fills a schema database in-process with the demo register, then checks that every user table is
// populated and stamped, the fixed counts, the derived values and the enciphered second user.
void TestAdmin::demoRegister() {
    SchemaDatabase t;
    auto& c = t.connection();
    demo::fill(c, profile().shiftCount);
    QStringList ownTables; // the records of the program's own features start empty
    for (const upgrades::OwnTable& own : upgrades::ownTables())
        ownTables << own.name;
    // Apart from the program's own feature tables, every user table must have rows, and no row's
    // DIGITADO may differ from seeding::stamp(). IS DISTINCT FROM also counts a NULL stamp as a
    // mismatch. In USUARIOS the first user 0001 is excluded, since the schema creates it, not the
    // seeder.
    for (const QString& table : cleanup::userTables(c)) {
        if (ownTables.contains(table)) continue;
        QVERIFY2(count(c, QStringLiteral("SELECT COUNT(*) FROM ") + table) > 0, qPrintable(table));
        // Every seeded row carries the first user's stamp, as the screens write it.
        QCOMPARE(count(c,
                       QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DIGITADO IS DISTINCT FROM ?")
                               .arg(table) +
                           (table == QLatin1String("USUARIOS")
                                ? QStringLiteral(" AND IDUSUARIO <> '0001'")
                                : QString()),
                       {seeding::stamp()}),
                 0LL);
    }
    QCOMPARE(seeding::stamp(), QStringLiteral("111.444.777-35 - ADMINISTRADOR"));
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS"), 20LL);
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSIMOVEIS"), 5LL);
    // These are lower bounds rather than exact counts: at least five assets carry depreciation, at
    // least two are inactive, and at least two department moves come under a transfer
    // authorization.
    QVERIFY(count(c, "SELECT COUNT(*) FROM BENSMOVEIS WHERE N_DEPRECIACAO <> 0") >= 5);
    QVERIFY(count(c, "SELECT COUNT(*) FROM BENSMOVEIS WHERE ATIVO <> '1'") >= 2);
    QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS WHERE TOMBAMENTO = '00000'"), 1LL);
    QVERIFY(count(c, "SELECT COUNT(*) FROM DEPBM_IDA WHERE I_AUTORIZACAO IS NOT NULL") >= 2);
    checkValues(c);
    // Password and level are stored enciphered with the profile's shift count. Deciphering them
    // with the same count must give back the plain text; an accented level must survive the round
    // trip.
    const auto user = c.queryRow("SELECT SENHA, NIVEL FROM USUARIOS WHERE IDUSUARIO = '0002'");
    QCOMPARE(routines::decipher(user[0].toText(), profile().shiftCount), QStringLiteral("MARIA"));
    QCOMPARE(routines::decipher(user[1].toText(), profile().shiftCount), QStringLiteral("MÉDIO"));
}

// Seeds the bench register twice into fresh databases, with 400 movable and 40 real-estate assets.
// The test then compares SHA-1 digests of the movable rows, so equal counts must produce identical
// content.
void TestAdmin::benchRegister() {
    // Same counts, same register.
    QByteArray digests[2];
    for (QByteArray& digest : digests) {
        SchemaDatabase t;
        auto& c = t.connection();
        QList<bench::Phase> told;
        // Each phase is passed to the callback as well as returned. Both lists must have nine
        // entries, so no phase goes unreported.
        const auto phases = bench::seed(c, 400, 40, profile().shiftCount,
                                        [&](const bench::Phase& p) { told << p; });
        QCOMPARE(phases.size(), 9);
        QCOMPARE(told.size(), 9);
        // Phase 1 reports the 400 requested movables and phase 5 the 40 requested real-estate
        // assets. Phases 2 and 4 must equal the rows actually found in LANCAMENTOSBM and
        // DEPBM_IDA.
        QCOMPARE(phases[1].rows, 400LL);
        QCOMPARE(phases[5].rows, 40LL);
        QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS"), 400LL);
        QCOMPARE(phases[2].rows, count(c, "SELECT COUNT(*) FROM LANCAMENTOSBM"));
        QCOMPARE(phases[4].rows, count(c, "SELECT COUNT(*) FROM DEPBM_IDA"));
        // Realistic ratios: most assets have entries or not, some evaluations, every asset
        // placed, some moved.
        const qint64 entries = count(c, "SELECT COUNT(*) FROM LANCAMENTOSBM");
        const qint64 evaluations = count(c, "SELECT COUNT(*) FROM CLASSIFICACAO_BM");
        // The bands are relative to the 400 assets: entries between 0.5 and 1.5 per asset (200 to
        // 600), and evaluations between 0.1 and 0.5 per asset (40 to 200), both exclusive.
        QVERIFY(entries > 200 && entries < 600);
        QVERIFY(evaluations > 40 && evaluations < 200);
        // Every asset has at least one department history row, and more than ten moves name a
        // transfer authorization.
        QCOMPARE(count(c, "SELECT COUNT(*) FROM BENSMOVEIS B WHERE NOT EXISTS (SELECT 1 FROM "
                          "DEPBM_IDA H WHERE H.IDBEMM = B.IDBEMM)"),
                 0LL);
        QVERIFY(count(c, "SELECT COUNT(*) FROM DEPBM_IDA WHERE I_AUTORIZACAO IS NOT NULL") > 10);
        checkValues(c);
        // The digest covers each selected column's text, row by row in IDBEMM order. Values are
        // fed without separators, so it tracks content and order, not field boundaries.
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const auto& row : c.query("SELECT IDBEMM, BEM, N_VALORATUAL, ATIVO, TOMBAMENTO FROM "
                                       "BENSMOVEIS ORDER BY IDBEMM")
                                   .rows)
            for (const auto& v : row)
                h.addData(v.toText().toUtf8());
        digest = h.result();
    }
    // Both databases were built with the same counts, so any difference in the digests means the
    // seeding is not repeatable.
    QCOMPARE(digests[0], digests[1]);
}

// A seed with one movable and one real-estate asset is enough to fill every person and company
// table read below.
void TestAdmin::checkDigitsOfSeededNumbers() {
    SchemaDatabase t;
    auto& c = t.connection();
    bench::seed(c, 1, 1, profile().shiftCount);
    // Each CPF must pass the check-digit test and be formatted to 14 characters, as in
    // 000.000.000-00.
    for (const char* sql : {"SELECT CPF FROM RESPONSAVEIS", "SELECT CPF FROM USUARIOS",
                            "SELECT CPF FROM FORNECEDORES WHERE TIPO = 'F'"})
        for (const auto& row : c.query(QLatin1String(sql)).rows)
            QVERIFY2(routines::isValidCpf(row[0].toText()) && row[0].toText().size() == 14,
                     qPrintable(row[0].toText()));
    // Each CNPJ must pass the check-digit test and be formatted to 18 characters, as in
    // 00.000.000/0000-00.
    for (const char* sql : {"SELECT CNPJ FROM FORNECEDORES WHERE TIPO = 'J'",
                            "SELECT CNPJ FROM UNIDADES", "SELECT CNPJ FROM SEGURADORAS"})
        for (const auto& row : c.query(QLatin1String(sql)).rows)
            QVERIFY2(routines::isValidCnpj(row[0].toText()) && row[0].toText().size() == 18,
                     qPrintable(row[0].toText()));
    // The expected digits follow the CPF mod-11 rule. Weights 10 to 2 on 529982247 sum to 295, 295
    // mod 11 = 9, and 11 − 9 = 2. Weights 11 to 2 on 5299822472 sum to 347, 347 mod 11 = 6, and 11
    // − 6 = 5. This gives 25.
    QCOMPARE(seeding::cpf(QStringLiteral("529982247")), QStringLiteral("529.982.247-25"));
    // The CNPJ rule works the same way. Weights 5,4,3,2,9,8,7,6,5,4,3,2 on 112223330001 sum to
    // 102, 102 mod 11 = 3, and 11 − 3 = 8. Weights 6,5,4,3,2,9,8,7,6,5,4,3,2 on 1122233300018 sum
    // to 120, 120 mod 11 = 10, and 11 − 10 = 1. This gives 81.
    QCOMPARE(seeding::cnpj(QStringLiteral("112223330001")), QStringLiteral("11.222.333/0001-81"));
}

// The month's run, its simulation, the report and the undo, as an administrator types them.
void TestAdmin::depreciatesFromCommandLine() {
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("DEMO.FDB"));
    QCOMPARE(admin({"create-db", demo, "--demo"}).exitCode, 0);
    db::Connection c;
    c.open(demo);
    // A snapshot of each movable asset's depreciation and current value, ordered by id, compared
    // again after the undo.
    const auto values = [&] {
        return c.query("SELECT IDBEMM, N_DEPRECIACAO, N_VALORATUAL FROM BENSMOVEIS ORDER BY 1").rows;
    };
    const auto before = values();
    c.close(); // the embedded engine lets one process at a time hold the file
    const QString report = dir.filePath(QStringLiteral("depreciacao.txt"));
    struct Case {
        QStringList args;
        int exitCode;
        QString text;
    };
    // The cases run in order and each depends on the ones before. The simulation posts nothing;
    // type 2 is refused, as are a month in the wrong format and a call without --tipo (usage,
    // status 2). The real run for 02/2026 then posts 20 assets. Repeating it, or skipping ahead to
    // 04/2026, is refused. Report 60 lists the posted month, the first undo removes it, and the
    // second finds nothing left.
    const QList<Case> cases = {
        {{"depreciate", demo, "02/2026", "--tipo", "1", "--simular"}, 0,
         "Simulação da depreciação de 02/2026: 20 bens, total 24.591,57"},
        {{"depreciate", demo, "02/2026", "--tipo", "2"}, 1,
         "não é do tipo \"1- Depreciação\""},
        {{"depreciate", demo, "2026-02", "--tipo", "1"}, 1, "mês inválido: 2026-02"},
        {{"depreciate", demo, "02/2026"}, 2, "Uso: tessara-admin depreciate"},
        {{"depreciate", demo, "02/2026", "--tipo", "1"}, 0,
         "Depreciação de 02/2026 lançada: 20 bens, total 24.591,57"},
        {{"depreciate", demo, "02/2026", "--tipo", "1"}, 1, "já foi processada"},
        {{"depreciate", demo, "04/2026", "--tipo", "1"}, 1, "o próximo é 03/2026"},
        {{"report", "60", demo, report, "--param", "02/2026"}, 0, "20 registros"},
        {{"depreciate", demo, "--desfazer"}, 0, "Depreciação de 02/2026 desfeita"},
        {{"depreciate", demo, "--desfazer"}, 1, "nenhuma depreciação foi processada"},
    };
    for (const Case& k : cases) {
        const Run r = admin(k.args);
        QVERIFY2(r.exitCode == k.exitCode, qPrintable(k.args.join(u' ') + u'\n' + r.err));
        // stdout and stderr are searched together, so a case does not depend on which stream the
        // tool writes its text to.
        QVERIFY2((r.out + r.err).contains(k.text), qPrintable(r.out + r.err));
    }
    c.open(demo);
    // After the undo every asset's depreciation and current value match the snapshot, so the undo
    // reversed exactly what the run had posted.
    QCOMPARE(values(), before);
    QFile text(report);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(text.readAll());
    // The report file written during the run is read afterwards; it must show the month and a
    // grand total.
    QVERIFY(page.contains(QStringLiteral("Competência : 02/2026")));
    QVERIFY(page.contains(QStringLiteral("Total Geral")));
}

// QTEST_GUILESS_MAIN creates no GUI application; these tests drive the tool and the database, not
// widgets.
QTEST_GUILESS_MAIN(TestAdmin)
#include "test_admin.moc"

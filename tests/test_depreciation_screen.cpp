/*
 * Drives the monthly depreciation screen and its report as a user would, with key and mouse clicks
 * inside callbacks that a scripted host runs as each dialog opens. Each test gets a fresh schema
 * database with one depreciation posting type and three assets of 1200 in two groups, reached
 * through a TdmPrincipal published as dmPrincipal, and an administrator session. Scripted messages
 * record the questions and notices shown and answer queued questions in order. values() snapshots
 * every asset's figures, so a post followed by an undo can be shown to leave the data as it was.
 */
#include "core/commands.h"
#include "core/profile.h"
#include "core/session.h"
#include "db/principal.h"
#include "depreciation/depreciation_commands.h"
#include "depreciation/frm_depreciacao_mensal.h"
#include "reports/preview_dialog.h"
#include "tests/support/schema_database.h"
#include "tests/support/scripted.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

// The "Depreciação Mensal" screen and the month's report, driven as a user drives them.
class TestDepreciationScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlyAdministratorsMayRunIt();
    void postsReadsTheReportAndUndoes();
    void reportFromTheMenuAsksForTheMonth();

private:
    std::unique_ptr<SchemaDatabase> m_db;
    std::unique_ptr<TdmPrincipal> m_dm;
    db::Connection& c() { return m_dm->QuillonConnection; }
    // Builds one entry per asset, ordered by key, from its key, accumulated depreciation and
    // current value, with entries joined by ';', so two snapshots are equal only if no asset's
    // figures changed.
    QString values() {
        QStringList out;
        for (const auto& r :
             c().query("SELECT IDBEMM, N_DEPRECIACAO, N_VALORATUAL FROM BENSMOVEIS ORDER BY 1")
                 .rows)
            out << r[0].toText() + u' ' + r[1].toMoney().toDecimalString() + u' ' +
                       r[2].toMoney().toDecimalString();
        return out.join(u';');
    }
};

void TestDepreciationScreen::initTestCase() {
    setUpProfile(1);
    // Registers the commands that findCommand looks up later: the screen and the TFrm_Relatorio60
    // report.
    registerDepreciationCommands();
}

void TestDepreciationScreen::init() {
    m_db = std::make_unique<SchemaDatabase>();
    m_dm = std::make_unique<TdmPrincipal>();
    c().open(m_db->path());
    // Published globally so the screen and the commands reach this test's module; cleanup clears
    // it before the module is destroyed.
    dmPrincipal = m_dm.get();
    // Posting type 7 is the one the screen lists as "007 - DEPRECIACAO MENSAL" and the one passed
    // to post() in the report test.
    c().execute("INSERT INTO TIPOSL (IDTIPOL, TIPO, TIPO_T) VALUES (7, 'DEPRECIACAO MENSAL', '1')");
    c().execute("INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM) VALUES (1, 'MOVEIS')");
    c().execute("INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM) VALUES (2, 'VEICULOS')");
    // Three identical assets of 1200 over 10 years: keys 1 and 2 go in group MOVEIS and key 3 in
    // VEICULOS, so the report has two group totals.
    for (int id = 1; id <= 3; ++id)
        c().execute(
            "INSERT INTO BENSMOVEIS (IDBEMM, BEM, IDGRUPOBM, N_VALORAQUISICAO, N_VRESIDUAL, "
            "N_DEPRECIACAO, N_VALORATUAL, I_ORIGINAL_ANOS, I_PREVISAO_ANOS, D_INC) "
            "VALUES (?, 'BEM', ?, 1200, 0, 0, 1200, 10, 10, '2026-01-15')",
            {id, id == 3 ? 2 : 1});
    session().administrator = true;
    session().userCpf = QStringLiteral("111.444.777-35");
    session().userName = QStringLiteral("ADMINISTRADOR");
}

void TestDepreciationScreen::cleanup() {
    // Cleared first so no pointer to a destroyed module remains; the module and its open
    // connection then go before the database file it points at.
    dmPrincipal = nullptr;
    m_dm.reset();
    m_db.reset();
}

void TestDepreciationScreen::onlyAdministratorsMayRunIt() {
    session().administrator = false;
    ScriptedMessages messages;
    ScriptedHost host;
    findCommand(QStringLiteral("TFrm_DepreciacaoMensal"))();
    QVERIFY(host.opened.isEmpty());
    QCOMPARE(messages.shown, QStringList{QStringLiteral(
                                 "Atenção, procedimento permitido somente ao Administrador!")});
}

void TestDepreciationScreen::postsReadsTheReportAndUndoes() {
    const QString before = values();
    ScriptedMessages messages;
    ScriptedHost host;
    QStringList pageTexts;
    // Runs once the screen opens, and the whole user session happens inside it; the click on
    // BFechar at its end closes the screen.
    host.then([&](QDialog& d) {
        auto& screen = dynamic_cast<TFrm_DepreciacaoMensal&>(d);
        QVERIFY(screen.LUltimo->text().contains(QStringLiteral("Nenhum mês processado")));
        QCOMPARE(screen.CTipo->currentText(), QStringLiteral("007 - DEPRECIACAO MENSAL"));
        // The month field has the focus with its text selected: typing replaces it.
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QCOMPARE(QApplication::focusWidget(), screen.EMes);
        // The mask supplies the slash, so six digits become 02/2026.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("022026"));
        QCOMPARE(screen.EMes->text(), QStringLiteral("02/2026"));
        QTest::mouseClick(screen.BVisualizar, Qt::LeftButton);
        QCOMPARE(screen.LPrevia->text(),
                 QStringLiteral("Depreciação de 02/2026: 3 bens, total 30,00"));
        // Queued answers are used in order: the first confirms the posting, the second accepts
        // reading the report.
        messages.answer(true); // post it
        messages.answer(true); // and read the report
        // Registered before BProcessar is clicked because the preview opens during that click; it
        // finishes the report, keeps page 0's texts and closes.
        host.then([&](QDialog& preview) {
            auto& p = dynamic_cast<rpt::PreviewDialog&>(preview);
            QVERIFY(p.finishGeneration());
            pageTexts = p.document().pageTexts(0);
            preview.accept();
        });
        QTest::mouseClick(screen.BProcessar, Qt::LeftButton);
        QCOMPARE(messages.asked.first(),
                 QStringLiteral("Confirma a depreciação de 02/2026: 3 bens, total 30,00 ?"));
        QCOMPARE(messages.defaults.first(), false);
        QVERIFY(messages.shown.contains(
            QStringLiteral("Depreciação de 02/2026 lançada: 3 bens, total 30,00.")));
        // After posting, the field moves on to the next month, and the undo below brings it back
        // to 02/2026.
        QCOMPARE(screen.EMes->text(), QStringLiteral("03/2026"));
        QCOMPARE(screen.Gauge1->value(), screen.Gauge1->maximum());
        QVERIFY(values() != before);

        messages.clear();
        messages.answer(true);
        QTest::mouseClick(screen.BDesfazer, Qt::LeftButton);
        QCOMPARE(messages.asked,
                 QStringList{QStringLiteral(
                     "Confirma desfazer a depreciação de 02/2026 (3 lançamentos, total 30,00) ?")});
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Depreciação de 02/2026 desfeita.")});
        QCOMPARE(screen.EMes->text(), QStringLiteral("02/2026"));
        QTest::mouseClick(screen.BFechar, Qt::LeftButton);
    });
    findCommand(QStringLiteral("TFrm_DepreciacaoMensal"))();
    QCOMPARE(host.opened, (QStringList{"TFrm_DepreciacaoMensal", "rpt::PreviewDialog"}));
    QCOMPARE(values(), before);
    // Three assets come to 30,00, which implies 10,00 each, so MOVEIS with two assets totals
    // 20,00; 003 is the record count.
    for (const char* text : {"Competência : 02/2026", "MOVEIS", "VEICULOS", "Total do Grupo",
                             "20,00", "Total Geral", "30,00", "Total de Registros : 003"})
        QVERIFY2(pageTexts.contains(QString::fromUtf8(text)), text);
    QCOMPARE(pageTexts.count(QStringLiteral("Total do Grupo")), 2);
}

void TestDepreciationScreen::reportFromTheMenuAsksForTheMonth() {
    // Posts 02/2026 with posting type 7, so February is the only month processed when the report
    // asks for one.
    depreciation::post(c(), QDate(2026, 2, 1), 7, QStringLiteral("X"));
    ScriptedMessages messages;
    ScriptedHost host;
    bool previewed = false;
    host.then([&](QDialog& ask) {
        auto* month = ask.findChild<QLineEdit*>(QStringLiteral("EMes"));
        QCOMPARE(month->text(), QStringLiteral("02/2026")); // the last month processed
        ask.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ask));
        QCOMPARE(QApplication::focusWidget(), month);
        // Home followed by "03" overwrites the first two characters of the masked text, which
        // gives 03/2026.
        QTest::keyClick(month, Qt::Key_Home);
        QTest::keyClicks(month, QStringLiteral("03"));
        QCOMPARE(month->text(), QStringLiteral("03/2026"));
        // Set only if a second dialog opens; March was never posted, so after Ok a notice is shown
        // and no preview opens.
        host.then([&](QDialog&) { previewed = true; });
        QTest::mouseClick(ask.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    findCommand(QStringLiteral("TFrm_Relatorio60"))();
    QVERIFY(!previewed);
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("Atenção, a depreciação de 03/2026 não foi processada!")});
}

QTEST_MAIN(TestDepreciationScreen)
#include "test_depreciation_screen.moc"

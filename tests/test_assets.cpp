// The movable-asset screen, its sub-record screens and the duplication, on real screens.
#include "assets/asset_screen.h"
#include "assets/asset_screens.h"
#include "assets/frm_clona_dados.h"
#include "assets/sub_record_screens.h"
#include "assets/value_rules.h"
#include "core/commands.h"
#include "registry/db_grid.h"
#include "registry/db_picture.h"
#include "registry/registry_commands.h"
#include "tests/test_registry_support.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QProgressBar>
#include <QTemporaryDir>

using registry::RegistryScreen;

namespace {

// Shared texts for the refusals checked in several tests.
const QString kFinishTyping = "Atenção, primeiro conclua digitação!";
const QString kCancelled = "Atenção, procedimento cancelado!";

// Registries every asset refers to: group 5 (10 years, 20 %), group 6 (8 years, 10 %).
void seedRegistries(RegistryEnv& env) {
    auto& c = env.other();
    c.execute("INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM, I_ANOS, N_RESIDUAL) VALUES "
              "(5, 'MOVEIS', 10, 20)");
    c.execute("INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM, I_ANOS, N_RESIDUAL) VALUES "
              "(6, 'VEICULOS', 8, 10)");
    // One row in each registry the asset points at, so the keys addAsset uses (1 and
    // '0001.01.001') all resolve.
    c.execute("INSERT INTO AUTORIZACOES (IDAUTORIZACAO, DESCRICAO) VALUES (1, 'EMPENHO 1')");
    c.execute("INSERT INTO TIPOSA (IDTIPOA, TIPO) VALUES (1, 'COMPRA')");
    c.execute("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR) VALUES (1, 'ACME')");
    c.execute("INSERT INTO ESPECIES (I_ESPECIE, ESPECIE) VALUES (1, 'MOBILIARIO')");
    c.execute("INSERT INTO RECURSOS (IDRECURSO, RECURSO) VALUES ('0001.01.001', 'PROPRIO')");
    // Entry type 1 is the one the entry screens pick through C2J.
    c.execute("INSERT INTO TIPOSL (IDTIPOL, TIPO, TIPO_T) VALUES (1, 'DEPRECIACAO', '1')");
}

// An asset of group 5 as the screen would have stored it.
void addAsset(RegistryEnv& env, int key, const QString& acquisition = "1000",
              const QString& entrySum = "0") {
    // Residual and current values are computed with the same Money rules as the screen: at 20 %,
    // 1000 with entries of -150 stores residual 200.00 and current 1000 - 200 - 150 = 650.00, with
    // the entry sum kept in N_DEPRECIACAO.
    env.other().execute(
        "INSERT INTO BENSMOVEIS (IDBEMM, BEM, IDGRUPOBM, IDTIPOA, IDFORNECEDOR, IDAUTORIZACAO, "
        "I_ESPECIE, IDRECURSO, ENTRADA_BEM, ATIVO, ESTADO_BEM, TOMBAMENTO, D_INC, "
        "N_VALORAQUISICAO, N_PRESIDUAL, N_VRESIDUAL, N_DEPRECIACAO, N_VALORATUAL, "
        "I_ORIGINAL_ANOS, I_PREVISAO_ANOS) VALUES (?, ?, 5, 1, 1, 1, 1, '0001.01.001', '1', '1', "
        "'1', '00042', CURRENT_DATE, ?, 20, ?, ?, ?, 10, 10)",
        {key, QString("BEM %1").arg(key), acquisition,
         (*Money::fromDecimal(acquisition)).percent(Money::fromCents(2000)).toDecimalString(),
         entrySum,
         (*Money::fromDecimal(acquisition) -
          (*Money::fromDecimal(acquisition)).percent(Money::fromCents(2000)) +
          *Money::fromDecimal(entrySum))
             .toDecimalString()});
}

// Key 0 opens the screen without loading a record.
std::unique_ptr<TFrm_BensMoveis> openAssets(qint64 key = 0) {
    auto s = openScreen<TFrm_BensMoveis>();
    if (key) s->openRecord(key);
    return s;
}

// Selects the first tab whose caption matches; if none matches, the comparison below fails.
void showTab(RegistryScreen& s, const QString& caption) {
    for (int i = 0; i < s.tabs()->count(); ++i)
        if (s.tabs()->tabText(i) == caption) s.tabs()->setCurrentIndex(i);
    QCOMPARE(s.tabs()->tabText(s.tabs()->currentIndex()), caption);
}

// Reads a line edit's text or a combo box's current text; any other control, or a missing one,
// gives an empty string.
QString shown(RegistryScreen& s, const QString& control) {
    if (auto* e = qobject_cast<QLineEdit*>(s.control(control))) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(s.control(control))) return c->currentText();
    return {};
}

// An 8 by 6 blue image encoded as JPEG in memory; the same bytes are encoded again where a stored
// photo is compared.
QByteArray jpegBytes() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return jpeg;
}

} // namespace

// Each test builds its own RegistryEnv, whose host and messages record the dialogs and texts the
// screens show.
class TestAssets : public QObject {
    Q_OBJECT
private slots:
    // The profile and the asset screens are set up once for all tests.
    void initTestCase() {
        setUpProfile();
        registerAssetScreens();
    }
    void valueRules_data();
    void valueRules();
    void newAssetDefaultsGroupAndValues();
    void existingAssetGroupAndAcquisitionChange();
    void subRecordButtonsAndReload();
    void perAssetNumbering();
    void classificationDrivesTheAsset();
    void componentsAndDuplication();
    void failedCopyLeavesNoPartialAsset();
    void duplicationRefusals();
    void photoIsCheckedBeforeStoring();
    void menuItemOpensTheScreen();
    void propertyTwins();
    void departmentHistory();
    void historyGridShowsWholeNames();
    void realEstateRecord();
};

void TestAssets::valueRules_data() {
    QTest::addColumn<QString>("acquisition");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("residual");
    QTest::addColumn<QString>("current");
    // Residual is acquisition times percentage, and current is acquisition minus residual plus
    // entries: 1000.00 at 20 % gives 200.00 and 800.00.
    QTest::newRow("20 %") << "1000.00"
                          << "20.00"
                          << "0"
                          << "200.00"
                          << "800.00";
    QTest::newRow("with entries") << "2000.00"
                                  << "20.00"
                                  << "-150.00"
                                  << "400.00"
                                  << "1450.00";
    // 333.33 at 12.5 % is 41.66625, rounded up to 41.67, leaving 333.33 - 41.67 = 291.66.
    QTest::newRow("half cent up") << "333.33"
                                  << "12.50"
                                  << "0"
                                  << "41.67"
                                  << "291.66";
    QTest::newRow("no percentage") << "500.00"
                                   << "0"
                                   << "25.00"
                                   << "0.00"
                                   << "525.00";
    // With no acquisition the residual is 0.00 and the current value is the entries alone, here
    // -10.00.
    QTest::newRow("no acquisition") << "0"
                                    << "20.00"
                                    << "-10.00"
                                    << "0.00"
                                    << "-10.00";
    // The largest value the column holds at 100 % gives a residual equal to the acquisition and a
    // current value of zero.
    QTest::newRow("13 digits at 100 %") << "9999999999999.99"
                                        << "100.00"
                                        << "0"
                                        << "9999999999999.99"
                                        << "0.00";
}

void TestAssets::valueRules() {
    QFETCH(QString, acquisition);
    QFETCH(QString, percentage);
    QFETCH(QString, entries);
    const Money a = *Money::fromDecimal(acquisition);
    // Percentages are passed as Money too, 20.00 for 20 %.
    const Money r = assets::residualValue(a, *Money::fromDecimal(percentage));
    QTEST(r.toDecimalString(), "residual");
    QTEST(assets::currentValue(a, r, *Money::fromDecimal(entries)).toDecimalString(), "current");

    // Tag padding and remaining life are plain rules too.
    QCOMPARE(assets::padTag("12"), QString("00012"));
    // Padding adds zeros on the left up to five characters, letters included; five or more
    // characters stay as they are and an empty tag becomes 00000.
    QCOMPARE(assets::padTag("12345"), QString("12345"));
    QCOMPARE(assets::padTag(""), QString("00000"));
    QCOMPARE(assets::padTag("A1"), QString("000A1"));
    // A fixed date keeps the results independent of the day the test runs.
    const QDate today(2026, 12, 13);
    // 365 days leave the full life of 10, while 366 days, before or after today, take one year
    // off.
    QCOMPARE(assets::remainingLife(10, today.addDays(-365), today), QString("10"));
    QCOMPARE(assets::remainingLife(10, today.addDays(-366), today), QString("9"));
    QCOMPARE(assets::remainingLife(10, today.addDays(366), today), QString("9"));
    // A life of 2 after 1,900 days, about five whole years, gives -3: the result can go negative.
    QCOMPARE(assets::remainingLife(2, today.addDays(-1900), today), QString("-3"));
    // An invalid incorporation date gives "0".
    QCOMPARE(assets::remainingLife(10, QDate(), today), QString("0"));
}

void TestAssets::newAssetDefaultsGroupAndValues() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 40);
    auto s = openAssets(40);
    // Asset 40 exists, so the new record's key is 000041.
    click(*s, "Botao_Novo");
    QCOMPARE(shown(*s, "ddd"), QString("000041"));
    QCOMPARE(shown(*s, "C41"), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(shown(*s, "C35"), QString("UNID."));
    QCOMPARE(shown(*s, "OVII"), QString("1- Servível"));
    QCOMPARE(shown(*s, "OI"), QString("1- Excelente ou novo - Nota 10"));
    QCOMPARE(shown(*s, "C30J"), QString("1- Incorporação"));
    QCOMPARE(shown(*s, "OIX"), QString("0,00"));
    QCOMPARE(shown(*s, "OIV"), QString("0,00"));
    QCOMPARE(shown(*s, "ETempo"), QString("0"));
    // Classification and state cannot be typed; they follow the latest evaluation.
    QVERIFY(!s->control("OVII")->isEnabled() && !s->control("OI")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), s->control("C21"));

    // The tag is padded to 00007 when focus leaves the field.
    typeText(s->control("C21"), "7");
    QTest::keyClick(s->control("C21"), Qt::Key_Tab);
    QCOMPARE(shown(*s, "C21"), QString("00007"));
    typeInto(*s, "C1J", "MESA");
    typeInto(*s, "C20J", "1");
    // An unknown group clears the group name and sets the life to 0.
    typeInto(*s, "C11J", "999"); // no such group: no life, no residual percentage
    QCOMPARE(shown(*s, "OII"), QString("0"));
    QCOMPARE(shown(*s, "C91J"), QString());
    // Group 5 fills the name and sets both the original and the planned life to 10, and the
    // remaining life to 10 as well.
    typeInto(*s, "C11J", "5");
    QCOMPARE(shown(*s, "C91J"), QString("MOVEIS"));
    QCOMPARE(shown(*s, "OII"), QString("10"));
    QCOMPARE(shown(*s, "OIII"), QString("10"));
    QCOMPARE(shown(*s, "ETempo"), QString("10"));
    typeInto(*s, "C12J", "1");
    typeInto(*s, "C13J", "1");
    typeInto(*s, "C15J", "1");
    typeInto(*s, "C14J", "000101001");

    showTab(*s, "Financeiro");
    // The first message comes from this 14-digit value; the size check after the save shows that
    // nothing else was reported.
    typeInto(*s, "C125", "10000000000000"); // 14 digits: more than the column holds
    QCOMPARE(env.messages.shown.value(0), QString("Atenção, esse valor não é válido!"));
    // 1000 at group 5's 20 % shows residual 200,00 and current 800,00.
    typeInto(*s, "C125", "1000");
    QCOMPARE(shown(*s, "OIV"), QString("200,00"));
    QCOMPARE(shown(*s, "OIX"), QString("800,00"));
    showTab(*s, "Cadastro");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown.size(), 1);
    const db::Row row = env.row("SELECT TOMBAMENTO, N_VRESIDUAL, N_VALORATUAL, N_PRESIDUAL, "
                                "I_ORIGINAL_ANOS, I_PREVISAO_ANOS, UNIDADE, D_INC, N_DEPR_ANUAL "
                                "FROM BENSMOVEIS WHERE IDBEMM = 41");
    QCOMPARE(row[0].toText(), QString("00007"));
    QCOMPARE(row[1].toMoney(), Money::fromCents(20000));
    QCOMPARE(row[2].toMoney(), Money::fromCents(80000));
    QCOMPARE(row[3].toMoney(), Money::fromCents(2000));
    QCOMPARE(row[4].toInt(), 10);
    QCOMPARE(row[5].toInt(), 10);
    QCOMPARE(row[6].toText(), QString("UNID."));
    QCOMPARE(row[7].toDate(), QDate::currentDate());
    // No annual depreciation is stored for a new asset: the value reads as an empty Money.
    QCOMPARE(row[8].toMoney(), Money());
    // After a save, focus moves to the new-record button.
    QCOMPARE(QApplication::focusWidget(), s->button("Botao_Novo"));
}

void TestAssets::existingAssetGroupAndAcquisitionChange() {
    RegistryEnv env;
    seedRegistries(env);
    // The asset is stored with entries of -150, so 1000 - 200 - 150 = 650.00.
    addAsset(env, 1, "1000", "-150");
    env.other().execute("UPDATE BENSMOVEIS SET I_PREVISAO_ANOS = 7 WHERE IDBEMM = 1");
    // Planned life 7, incorporated 1,900 days ago and never evaluated.
    env.other().execute("UPDATE BENSMOVEIS SET D_INC = CURRENT_DATE - 1900 WHERE IDBEMM = 1");
    auto s = openAssets(1);
    // A planned life of 7 after about five whole years leaves 2.
    QCOMPARE(shown(*s, "ETempo"), QString("2"));
    click(*s, "Botao_Alterar");
    QCOMPARE(QApplication::focusWidget(), s->control("C21"));
    showTab(*s, "Financeiro");
    // Still at group 5's 20 %: 2000 gives residual 400,00 and current 2000 - 400 - 150 = 1.450,00.
    typeInto(*s, "C125", "2000");
    QCOMPARE(shown(*s, "OIV"), QString("400,00"));
    QCOMPARE(shown(*s, "OIX"), QString("1.450,00"));
    showTab(*s, "Cadastro");
    // Group 6 sets the original life to 8; on an existing asset the planned life stays at 7.
    typeInto(*s, "C11J", "6");
    QCOMPARE(shown(*s, "OII"), QString("8"));
    QCOMPARE(shown(*s, "OIII"), QString("7")); // the planned life stays on an existing asset
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    // 2,000.00 at 10 %: 200.00 residual; the database's triggers then agree to the cent.
    db::Row row = env.row("SELECT N_VRESIDUAL, N_VALORATUAL, N_PRESIDUAL, I_PREVISAO_ANOS, "
                          "I_ORIGINAL_ANOS FROM BENSMOVEIS WHERE IDBEMM = 1");
    // At group 6's 10 %, 2000 gives residual 200.00 and current 2000 - 200 - 150 = 1650.00.
    QCOMPARE(row[0].toMoney(), Money::fromCents(20000));
    QCOMPARE(row[1].toMoney(), Money::fromCents(165000));
    QCOMPARE(row[2].toMoney(), Money::fromCents(1000));
    QCOMPARE(row[3].toInt(), 7);
    QCOMPARE(row[4].toInt(), 8);
    // One entry of -150, the same sum the asset was stored with, leaves the current value at
    // 1,650.00.
    env.other().execute(
        "INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (1, 1, -150)");
    QCOMPARE(env.row("SELECT N_VALORATUAL FROM BENSMOVEIS WHERE IDBEMM = 1")[0].toMoney(),
             Money::fromCents(165000));
}

void TestAssets::subRecordButtonsAndReload() {
    RegistryEnv env;
    {
        // An empty screen has no current record, so the entries button only shows the message; the
        // scope closes this screen before the next one opens.
        auto empty = openAssets();
        showTab(*empty, "Financeiro");
        click(*empty, "Botao_Lancamentos");
        QCOMPARE(env.messages.shown.value(0),
                 QString("Atenção, primeiro selecione ou cadastre algum Registro!"));
    }
    env.messages.clear();
    seedRegistries(env);
    addAsset(env, 1);
    auto s = openAssets(1);
    // In edit mode the entries button is refused with kFinishTyping and opens no dialog.
    click(*s, "Botao_Alterar");
    showTab(*s, "Financeiro");
    click(*s, "Botao_Lancamentos");
    QCOMPARE(env.messages.shown, QStringList{kFinishTyping});
    QVERIFY(env.host.opened.isEmpty());
    showTab(*s, "Cadastro");
    // Cancel returns to browse mode so the entries button can open its screen.
    click(*s, "Botao_Cancelar");

    env.host.then([&](QDialog& d) {
        auto& e = static_cast<RegistryScreen&>(d);
        QCOMPARE(e.windowTitle(), QString("Lançamentos"));
        // The entries screen opened from the asset has no search tab.
        QVERIFY(!e.findChild<QWidget*>("TabPesquisaS"));
        for (const char* value : {"-100,00", "50"}) {
            click(e, "Botao_Novo");
            // Entries are numbered per asset: the first value gets 000001 and the second 000002.
            QCOMPARE(shown(e, "K3"), QString(qstrcmp(value, "50") == 0 ? "000002" : "000001"));
            QCOMPARE(shown(e, "DBEditBem"), QString("BEM 1"));
            QCOMPARE(shown(e, "DBEditNomeGrupo"), QString("MOVEIS"));
            QCOMPARE(shown(e, "DBEditNomeFornecedor"), QString("ACME"));
            QCOMPARE(shown(e, "C11"), QDate::currentDate().toString("dd/MM/yyyy"));
            QCOMPARE(shown(e, "C100"), QString("0,00"));
            // The grid is disabled while a new entry is being typed and enabled again once it is
            // saved.
            QVERIFY(!e.findChild<registry::DbGrid*>("DBGrid1")->isEnabled());
            // Saving before an entry type is chosen is refused as a mandatory field.
            click(e, "Botao_Salvar"); // no type yet
            QCOMPARE(env.messages.shown.last(), QString("Campo com preenchimento obrigatório!"));
            typeInto(e, "C2J", "1");
            typeInto(e, "C100", value);
            click(e, "Botao_Salvar");
            QVERIFY(e.findChild<registry::DbGrid*>("DBGrid1")->isEnabled());
        }
        QCOMPARE(e.findChild<registry::DbGrid*>("DBGrid1")->model()->rowCount(), 2);
        click(e, "Botao_Fechar");
    });
    showTab(*s, "Financeiro");
    click(*s, "Botao_Lancamentos");
    QCOMPARE(env.host.opened, QStringList{"TFrm_LancamentosBM"});
    // Opening the entries screen sets the session's current asset key, which the entry screen
    // reads.
    QCOMPARE(session().currentAssetKey, QString("1"));
    // After the entries screen closes the asset is read again: entries -100 + 50 = -50,00, and
    // current 1000 - 200 - 50 = 750,00.
    QCOMPARE(shown(*s, "OVI"), QString("-50,00"));
    QCOMPARE(shown(*s, "OIX"), QString("750,00"));
}

void TestAssets::perAssetNumbering() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 1);
    addAsset(env, 2);
    // Asset 1 has entries 1, 2 and 5 and asset 2 has entry 9, so numbering for asset 1 must ignore
    // 9.
    for (int n : {1, 2, 5})
        env.other().execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL, N_VALOR) "
                            "VALUES (1, ?, 1, 0)",
                            {n});
    env.other().execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL) VALUES (2, 9, 1)");
    session().currentAssetKey = "1";
    auto e = openScreen<TFrm_LancamentosBM>();
    // The screen lists only asset 1's three entries.
    QCOMPARE(e->findChild<registry::DbGrid*>("DBGrid1")->model()->rowCount(), 3);
    click(*e, "Botao_Novo");
    // The next number is asset 1's highest, 5, plus one.
    QCOMPARE(shown(*e, "K3"), QString("000006"));
    // A typed number does not replace the generated one; no entry 99 is written.
    typeInto(*e, "K3", "99"); // a typed number gives way to the generated one
    typeInto(*e, "C2J", "1");
    // Another workstation takes number 6 before the save, so the save writes 7 instead.
    env.other().execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL) VALUES (1, 6, 1)");
    click(*e, "Botao_Salvar");
    QCOMPARE(env.count("LANCAMENTOSBM", "IDBEMM = 1 AND REGISTRO = 7"), 1);
    QCOMPARE(env.count("LANCAMENTOSBM", "REGISTRO = 99"), 0);

    // An entry changed meanwhile at another workstation: the change is refused and the
    // screen reads the asset's entries again, the other change shown.
    auto* grid = e->findChild<registry::DbGrid*>("DBGrid1");
    // This change from another connection makes the later edit of entry 7 stale.
    env.other().execute("UPDATE LANCAMENTOSBM SET N_VALOR = -7 WHERE IDBEMM = 1 AND REGISTRO = 7");
    click(*e, "Botao_Alterar");
    typeInto(*e, "C100", "-3,00");
    click(*e, "Botao_Salvar");
    // The stale edit is refused, and the grid reads all five entries again with entry 7 still
    // current and showing the other workstation's -7,00.
    QVERIFY(env.messages.shown.last().contains("outro usuário"));
    QCOMPARE(grid->model()->rowCount(), 5);
    QCOMPARE(shown(*e, "K3"), QString("000007"));
    QCOMPARE(shown(*e, "C100"), QString("-7,00"));

    // The database refusing a delete: the movable entry screen's own text.
    env.other().execute("CREATE EXCEPTION E_RECUSA 'recusado'");
    env.other().execute("CREATE TRIGGER T_RECUSA FOR LANCAMENTOSBM BEFORE DELETE AS "
                        "BEGIN EXCEPTION E_RECUSA; END");
    // The confirmation is answered yes, so the refusal comes from the database.
    env.messages.answer(true);
    click(*e, "Botao_Excluir");
    // The refusal text includes its trailing space, and all five entries remain.
    QCOMPARE(env.messages.shown.last(), QString("Atenção, exclusão cancelada!! "));
    QCOMPARE(env.count("LANCAMENTOSBM", "IDBEMM = 1"), 5);
}

void TestAssets::classificationDrivesTheAsset() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 1);
    auto s = openAssets(1);
    // The evaluation screen is opened by the asset screen's button below, so this action runs
    // inside that click.
    env.host.then([&](QDialog& d) {
        auto& c = static_cast<RegistryScreen&>(d);
        QCOMPARE(c.windowTitle(), QString("Histórico de Avaliação"));
        click(c, "Botao_Novo");
        // Evaluations are numbered per asset, starting at 000001.
        QCOMPARE(shown(c, "K3"), QString("000001"));
        QCOMPARE(shown(c, "DBEditBem"), QString("BEM 1"));
        // The first evaluation, dated today: classification 3, state 3 and planned life 4.
        choose(comboBox(c, "C199"), "3- Inservível - Recuperável");
        choose(comboBox(c, "C80"), "3- Regular - Nota 5");
        typeInto(c, "C120", "4");
        click(c, "Botao_Salvar");
        // An older evaluation with another life changes nothing: the latest date decides.
        click(c, "Botao_Novo");
        // The date is typed as digits only; a year back makes this evaluation older than the
        // first.
        typeInto(c, "C10J", QDate::currentDate().addYears(-1).toString("ddMMyyyy"));
        choose(comboBox(c, "C199"), "2- Inservível - Ocioso");
        typeInto(c, "C120", "9");
        click(c, "Botao_Salvar");
        // After the save the grid is read again, holds both rows and stays on the one just saved.
        QCOMPARE(c.findChild<registry::DbGrid*>("DBGrid1")->model()->rowCount(), 2);
        QCOMPARE(shown(c, "K3"), QString("000002")); // the list read again keeps the row
        click(c, "Botao_Fechar");
    });
    showTab(*s, "Avaliação / Histórico");
    click(*s, "Botao_Avaliacao");
    QVERIFY(env.messages.shown.isEmpty());
    // The asset screen reads its evaluations again once the evaluation screen closes.
    QCOMPARE(s->findChild<registry::DbGrid*>("DBGridClassificacao")->model()->rowCount(), 2);
    showTab(*s, "Cadastro");
    // Classification, state and planned life come from the evaluation with the latest date, not
    // the one saved last; the remaining life is 4 because the asset was incorporated today.
    QCOMPARE(shown(*s, "OVII"), QString("3- Inservível - Recuperável"));
    QCOMPARE(shown(*s, "OI"), QString("3- Regular - Nota 5"));
    QCOMPARE(shown(*s, "OIII"), QString("4"));
    QCOMPARE(shown(*s, "ETempo"), QString("4"));
}

void TestAssets::componentsAndDuplication() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 10);
    addAsset(env, 40);
    // Asset 10 gets history records 2, 5 and 7 (one with authorization 12), an entry of -5 and a
    // photo; asset 40 makes the copies start at key 41.
    env.other().execute(
        "INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (3, 'TI')");
    env.other().execute("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA, "
                        "I_AUTORIZACAO) VALUES (10, 2, 3, CURRENT_DATE, 12)");
    env.other().execute(
        "INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO) VALUES (10, 5, 3)");
    env.other().execute(
        "INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO) VALUES (10, 7, 3)");
    env.other().execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (10, 1, -5)");
    env.other().execute("UPDATE BENSMOVEIS SET B_FOTO = ? WHERE IDBEMM = 10", {jpegBytes()});
    auto s = openAssets(10);

    // Components show the asset's acquisition type name and are numbered 1 and 2 in the order
    // saved.
    env.host.then([&](QDialog& d) {
        auto& c = static_cast<RegistryScreen&>(d);
        QCOMPARE(c.windowTitle(), QString("Componentes"));
        for (const char* part : {"GAVETA", "TAMPO"}) {
            click(c, "Botao_Novo");
            QCOMPARE(shown(c, "DBEditNomeTipo"), QString("COMPRA"));
            typeInto(c, "C10J", part);
            click(c, "Botao_Salvar");
        }
        click(c, "Botao_Fechar");
    });
    click(*s, "Botao_Componentes");
    QCOMPARE(env.count("COMPONENTESBM", "IDBEMM = 10"), 2);
    QCOMPARE(env.row("SELECT DESCRICAO FROM COMPONENTESBM WHERE IDBEMM = 10 AND REGISTRO = 2")[0]
                 .toText(),
             QString("TAMPO"));

    // Duplication is refused while the asset is being edited.
    click(*s, "Botao_Alterar");
    s->findChild<QAction*>("DuplicarBem1")->trigger();
    QCOMPARE(env.messages.shown.last(), QString("Atenção, primeiro conclua a digitação"));
    click(*s, "Botao_Cancelar");

    // The confirmation will be answered yes.
    env.messages.answer(true);
    env.host.then([&](QDialog& d) {
        QCOMPARE(d.windowTitle(), QString("Duplicar Bem"));
        auto* quantity = d.findChild<QLineEdit*>("EQuantidade");
        // The quantity starts at 0 and is replaced, not appended to, by selecting it before
        // typing.
        QCOMPARE(quantity->text(), QString("0"));
        quantity->setFocus();
        quantity->selectAll();
        typeText(quantity, "3");
        QTest::mouseClick(d.findChild<QPushButton*>("BotaoClona"), Qt::LeftButton);
        // The progress bar ends at the number of copies made.
        QCOMPARE(d.findChild<QProgressBar*>()->value(), 3);
        QCOMPARE(d.findChild<registry::DbGrid*>("DBGrid3")->model()->rowCount(), 6);
        QTest::mouseClick(d.findChild<QPushButton*>("BotaoFechar"), Qt::LeftButton);
    });
    s->findChild<QAction*>("DuplicarBem1")->trigger();
    QCOMPARE(env.messages.asked.last(), QString("Confirma a Duplicação ?"));
    // The confirmation is asked with no as its default answer.
    QCOMPARE(env.messages.defaults.last(), false);
    QCOMPARE(env.messages.shown.last(), QString("Importado dados do Móvel\nCópias gravadas: 3. "
                                                "Cópias recusadas pelo banco de dados: 0."));
    // Copies take keys 41 to 43 after the highest key, 40, and keep the tag and photo; current
    // value 1000 - 200 - 5 = 795 and the entry sum -5 are carried over although no entry rows are.
    for (int key : {41, 42, 43}) {
        const QString where = QString("IDBEMM = %1").arg(key);
        QCOMPARE(env.count("BENSMOVEIS", where +
                                             " AND TOMBAMENTO = '00042' AND B_FOTO IS NOT "
                                             "NULL AND N_VALORATUAL = 795 AND N_DEPRECIACAO = -5"),
                 1);
        // Components and history are renumbered from 1 on each copy: history records 2, 5 and 7
        // become 1, 2 and 3, and authorization 12 stays on one of them.
        QCOMPARE(env.count("COMPONENTESBM", where + " AND REGISTRO IN (1, 2)"), 2);
        QCOMPARE(env.count("DEPBM_IDA", where + " AND I_REGISTRO IN (1, 2, 3)"), 3);
        QCOMPARE(env.count("DEPBM_IDA", where + " AND I_AUTORIZACAO = 12"), 1);
        QCOMPARE(env.count("LANCAMENTOSBM", where), 0);
    }
    // The last copy keeps the components' order, TAMPO as number 2.
    QCOMPARE(env.row("SELECT DESCRICAO FROM COMPONENTESBM WHERE IDBEMM = 43 AND REGISTRO = 2")[0]
                 .toText(),
             QString("TAMPO"));
}

void TestAssets::failedCopyLeavesNoPartialAsset() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 1);
    // Each copy writes three components, so the fifth insert overall is the second copy's second
    // component.
    for (int n : {1, 2, 3})
        env.other().execute("INSERT INTO COMPONENTESBM (IDBEMM, REGISTRO, DESCRICAO) VALUES "
                            "(1, ?, 'PECA')",
                            {n});
    // The database refuses the fifth component written: the second copy's second one.
    env.other().execute("CREATE EXCEPTION E_FALHA 'falha'");
    env.other().execute("CREATE SEQUENCE G_FALHA");
    // The sequence counts every component insert; only the fifth raises, so the first and third
    // copies go through.
    env.other().execute("CREATE TRIGGER T_FALHA FOR COMPONENTESBM BEFORE INSERT AS BEGIN "
                        "IF (GEN_ID(G_FALHA, 1) = 5) THEN EXCEPTION E_FALHA; END");
    // The duplication dialog runs directly on asset 1, without opening the asset screen.
    TFrm_ClonaDados dialog;
    dialog.load(1);
    activate(&dialog);
    auto* quantity = dialog.findChild<QLineEdit*>("EQuantidade");
    quantity->setFocus();
    quantity->selectAll();
    typeText(quantity, "3");
    env.messages.answer(true);
    // The answer is set before the click because the dialog asks for confirmation first.
    QTest::mouseClick(dialog.findChild<QPushButton*>("BotaoClona"), Qt::LeftButton);
    QCOMPARE(env.messages.shown.last(), QString("Importado dados do Móvel\nCópias gravadas: 2. "
                                                "Cópias recusadas pelo banco de dados: 1."));
    // Only whole copies remain: the original plus two copies, nine components, none with other
    // than three.
    QCOMPARE(env.count("BENSMOVEIS"), 3);
    QCOMPARE(env.count("COMPONENTESBM"), 9); // every asset whole: three components each
    QCOMPARE(env.count("BENSMOVEIS B", "(SELECT COUNT(*) FROM COMPONENTESBM C WHERE "
                                       "C.IDBEMM = B.IDBEMM) <> 3"),
             0);
    // The clone button is enabled again after a partly refused run.
    QVERIFY(dialog.findChild<QPushButton*>("BotaoClona")->isEnabled());
}

void TestAssets::duplicationRefusals() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 1);
    TFrm_ClonaDados dialog;
    activate(&dialog);
    auto* quantity = dialog.findChild<QLineEdit*>("EQuantidade");
    auto* clona = dialog.findChild<QPushButton*>("BotaoClona");
    // Replaces the quantity, clicks the clone button and returns the last message shown.
    auto run = [&](const QString& typed) {
        quantity->setFocus();
        quantity->selectAll();
        typeText(quantity, typed);
        QTest::mouseClick(clona, Qt::LeftButton);
        return env.messages.shown.last();
    };
    // With no asset loaded the run is refused before the quantity is read.
    QCOMPARE(run("3"), kCancelled + "\nInforme Bem móvel para Duplicar.");
    // From here asset 1 is loaded, so the quantity checks come next.
    dialog.load(1);
    QCOMPARE(run("ABC"), kCancelled + "\nInforme quantidade Válida.");
    QCOMPARE(run("-2"), kCancelled + "\nA quantidade não pode ser negativa.");
    // Answering no to the confirmation gives the bare cancellation text.
    env.messages.answer(false);
    QCOMPARE(run("2"), kCancelled);
    env.messages.answer(true);
    // A quantity of zero, confirmed, runs and reports no copies.
    QCOMPARE(run("0"), QString("Importado dados do Móvel\nCópias gravadas: 0. "
                               "Cópias recusadas pelo banco de dados: 0."));
    // No run in this test wrote a copy.
    QCOMPARE(env.count("BENSMOVEIS"), 1);
    QVERIFY(clona->isEnabled());
}

void TestAssets::photoIsCheckedBeforeStoring() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 1);
    QTemporaryDir dir;
    const QString notJpeg = dir.filePath("nota.jpg");
    // A file with a .jpg name that holds plain text, to be refused.
    QFile f(notJpeg);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("isto nao e uma foto");
    f.close();
    const QString photo = dir.filePath("foto.jpg");
    QFile p(photo);
    QVERIFY(p.open(QIODevice::WriteOnly));
    p.write(jpegBytes());
    p.close();

    auto s = openAssets(1);
    showTab(*s, "Foto");
    // The photo button is disabled in browse mode and enabled in edit mode.
    QVERIFY(!s->button("Botao_Foto")->isEnabled()); // browse
    showTab(*s, "Cadastro");
    click(*s, "Botao_Alterar");
    showTab(*s, "Foto");
    QVERIFY(s->button("Botao_Foto")->isEnabled());
    for (const QString& file : {notJpeg, photo}) {
        // Each click opens a file dialog that this action fills with the file and accepts.
        env.host.then([file](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            chooser.selectFile(file);
            static_cast<QDialog&>(chooser).accept(); // as its "Open" button does
        });
        click(*s, "Botao_Foto");
    }
    // Only the text file is refused; the real JPEG is loaded into Image1.
    QCOMPARE(env.messages.shown,
             QStringList{"Atenção, o arquivo escolhido não é uma foto JPEG válida!"});
    QVERIFY(s->findChild<registry::DbPicture*>("Image1")->hasPicture());
    showTab(*s, "Cadastro");
    click(*s, "Botao_Salvar");
    // The save stores the chosen file's bytes as they are.
    QCOMPARE(env.row("SELECT B_FOTO FROM BENSMOVEIS WHERE IDBEMM = 1")[0].toBytes(), jpegBytes());
}

void TestAssets::menuItemOpensTheScreen() {
    RegistryEnv env;
    // Registering the registry commands is what makes the asset screen's form name findable here.
    registerRegistryCommands();
    Command command = findCommand("TFrm_BensMoveis");
    QVERIFY(command);
    QString title;
    // The screen runs as a dialog from the command, so its checks run in this action and the title
    // is read after the command returns.
    env.host.then([&](QDialog& d) {
        auto& screen = static_cast<RegistryScreen&>(d);
        title = screen.windowTitle();
        QStringList captions;
        for (int i = 0; i < screen.tabs()->count(); ++i)
            captions << screen.tabs()->tabText(i);
        // Seven tabs, in this order.
        QCOMPARE(captions, (QStringList{"Cadastro", "Características", "Documentação", "Financeiro",
                                        "Avaliação / Histórico", "Foto", "Pesquisa"}));
        QVERIFY(screen.button("Botao_Departamentos")->isEnabled());
        screen.button("Botao_Fechar")->click();
    });
    // Returns once the screen is closed by its own button.
    command();
    QCOMPARE(title, QString("Bens Móveis"));
}

void TestAssets::propertyTwins() {
    RegistryEnv env;
    seedRegistries(env);
    // A real-estate asset of group 2 with acquisition 1000.
    env.other().execute("INSERT INTO GRUPOBI (IDGRUPOBI, GRUPOBI) VALUES (2, 'TERRENOS')");
    env.other().execute("INSERT INTO BENSIMOVEIS (IDBEMI, BEM, IDGRUPOBI, IDTIPOA, "
                        "N_VALORAQUISICAO) VALUES (3, 'ESCOLA', 2, 1, 1000)");
    session().currentAssetKey = "3";
    {
        // Scoped so that this screen is closed before the asset row is read.
        auto e = openScreen<TFrm_LancamentosBI>();
        click(*e, "Botao_Novo");
        QCOMPARE(shown(*e, "DBEditNomeGrupo"), QString("TERRENOS"));
        typeInto(*e, "C2J", "1");
        typeInto(*e, "C100", "-100");
        click(*e, "Botao_Salvar");
    }
    // Real estate has no residual term.
    QCOMPARE(env.row("SELECT N_VALORATUAL FROM BENSIMOVEIS WHERE IDBEMI = 3")[0].toMoney(),
             Money::fromCents(90000));
    // The evaluation screen for real estate, opened with the same current asset key.
    auto c = openScreen<TFrm_Classificacao_BI>();
    QVERIFY(!c->control("C120")); // no planned life for real estate
    click(*c, "Botao_Novo");
    // A new evaluation saved with what the screen fills in passes without messages and sets ATIVO
    // to '2' and ESTADO_BEM to '4' on the asset row.
    click(*c, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    const db::Row asset = env.row("SELECT ATIVO, ESTADO_BEM FROM BENSIMOVEIS WHERE IDBEMI = 3");
    QCOMPARE(asset[0].toText(), QString("2"));
    QCOMPARE(asset[1].toText(), QString("4"));
}

// The history is read before its grid is made: the columns still fit what they show.
void TestAssets::historyGridShowsWholeNames() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 1);
    // A long name with accents, wider than a grid column fitted to its header would be.
    const QString name = "UNIDADE BÁSICA DE SAÚDE DO CENTRO HISTÓRICO";
    env.other().execute("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (6, ?)",
                        {name});
    env.other().execute("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA) "
                        "VALUES (1, 1, 6, '2020-01-10')");
    session().currentAssetKey = "1";
    auto h = openScreen<TFrm_DepBM_Ida>();
    auto* grid = h->findChild<registry::DbGrid*>("DBGrid1");
    // Finds the column whose header reads "Departamento"; the loop has no other stop, so that
    // header must exist.
    int column = 0;
    while (grid->model()->headerData(column, Qt::Horizontal).toString() != "Departamento")
        ++column;
    // The column must be wider than the name as drawn in the grid's font.
    QVERIFY(grid->columnWidth(column) > grid->fontMetrics().horizontalAdvance(name));
}

void TestAssets::departmentHistory() {
    RegistryEnv env;
    seedRegistries(env);
    addAsset(env, 1);
    for (int dep : {5, 7, 9})
        env.other().execute(
            "INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (?, ?)",
            {dep, QString("DEPARTAMENTO %1").arg(dep)});
    // The authorization look-up list as the command table starts it: it chooses number 12.
    int lookups = 0;
    // Replaces the authorization look-up command with a stub that counts its calls and always
    // chooses 000012.
    registerCommand("TFrm_PesquisaAutorizacao_Transf", [&] {
        ++lookups;
        QVERIFY(session().lookup.code.isEmpty()); // cleared by the caller
        session().lookup.code = "000012";
    });
    // Reads the asset's current department from the stored procedure the database provides.
    auto current = [&] {
        return env.row("SELECT S_IDDEPARTAMENTO FROM SP_DEPARTAMENTOATUAL_BM WHERE S_IDBEMM = 1")[0]
            .toInt();
    };
    auto s = openAssets(1);
    env.host.then([&](QDialog& d) {
        auto& h = static_cast<RegistryScreen&>(d);
        QCOMPARE(h.windowTitle(), QString("Departamentos"));
        // Dates as typed, day first: 10/01/2020 to 5, 15/03/2021 to 7 and 01/01/2019 to 9.
        const QList<QPair<QString, QString>> rows = {
            {"10012020", "5"}, {"15032021", "7"}, {"01012019", "9"}};
        for (const auto& [date, dep] : rows) {
            click(h, "Botao_Novo");
            QCOMPARE(shown(h, "DBEditBem"), QString("BEM 1"));
            typeInto(h, "C10J", date);
            typeInto(h, "C13J", dep);
            // Only the record for department 7 gets an authorization, through the look-up list.
            if (dep == "7") click(h, "Botao_Alt2");
            click(h, "Botao_Salvar");
            QCOMPARE(shown(h, "C93J"), QString("DEPARTAMENTO ") + dep); // the list read again
            // After the record dated 2019 is saved the current department stays 7, because the
            // latest date decides and not the last saved.
            QCOMPARE(current(), dep == "5" ? 5 : 7);                    // the latest date decides
        }
        // The second call of the stub comes from this click in browse mode, which leaves the
        // record untouched.
        click(h, "Botao_Alt2"); // in browse: opens the list, changes nothing
        QCOMPARE(lookups, 2);
        auto* grid = h.findChild<registry::DbGrid*>("DBGrid1");
        // Row 1 is the record holding authorization 000012, the department 7 one.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(shown(h, "OI1"), QString("000012"));
        env.messages.answer(true);
        click(h, "Botao_Excluir");
        // Once department 7's record is deleted, department 5's record dated 2020 is the latest.
        QCOMPARE(current(), 5);
        click(h, "Botao_Fechar");
    });
    click(*s, "Botao_Departamentos");
    QCOMPARE(env.host.opened, QStringList{"TFrm_DepBM_Ida"});
    // Two history records remain and neither has an authorization.
    QCOMPARE(env.count("DEPBM_IDA", "IDBEMM = 1"), 2);
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.count("DEPBM_IDA", "IDBEMM = 1 AND I_AUTORIZACAO IS NOT NULL"), 0);
}

void TestAssets::realEstateRecord() {
    RegistryEnv env;
    seedRegistries(env);
    env.other().execute("INSERT INTO GRUPOBI (IDGRUPOBI, GRUPOBI) VALUES (2, 'TERRENOS')");
    env.other().execute("INSERT INTO BENSIMOVEIS (IDBEMI, BEM, IDGRUPOBI, IDTIPOA, IDFORNECEDOR, "
                        "I_ESPECIE, IDRECURSO, N_VALORAQUISICAO) VALUES (7, 'ESCOLA', 2, 1, 1, "
                        "1, '0001.01.001', 500000)");
    // Acquisition 500000 with entries of -20000, so the current value is 480,000.00 with no
    // residual subtracted.
    env.other().execute(
        "INSERT INTO LANCAMENTOSBI (IDBEMI, REGISTRO, N_VALOR) VALUES (7, 1, -20000)");
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary folder and returns its path.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // A minimal whole PDF, and a copy cut off before its end marker.
    const QString pdf = write("escritura.pdf", "%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n");
    const QString damaged = write("cortado.pdf", "%PDF-1.4\n1 0 obj << >>");
    const QString text = write("nota.txt", "texto");
    const QString jpeg = write("escritura.jpg", jpegBytes());

    // Real estate has no remaining life, components or duplication.
    auto s = openScreen<TFrm_BensImoveis>();
    s->openRecord(7);
    QCOMPARE(shown(*s, "OIX"), QString("480.000,00"));
    QVERIFY(!s->findChild<QLineEdit*>("ETempo") && !s->button("Botao_Componentes"));
    QVERIFY(!s->findChild<QAction*>("DuplicarBem1"));

    showTab(*s, "Documentação");
    QVERIFY(!s->button("Botao_Documento")->isEnabled()); // browse
    showTab(*s, "Cadastro");
    click(*s, "Botao_Alterar");
    // Eight digits typed for the postal code are stored with the mask, 50000-123.
    typeInto(*s, "C11", "50000123");
    showTab(*s, "Financeiro");
    typeInto(*s, "C125", "600000");
    QCOMPARE(shown(*s, "OIX"), QString("580.000,00")); // at once, no residual term
    showTab(*s, "Documentação");
    // The text file and the cut PDF are refused; the whole PDF and then the JPEG are attached, the
    // JPEG replacing the PDF.
    for (const QString& file : {text, damaged, pdf, jpeg}) {
        env.host.then([file](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
        click(*s, "Botao_Documento");
    }
    const QString refused = "Atenção, o documento deve ser uma imagem JPEG ou um arquivo PDF "
                            "íntegro; nada foi anexado!";
    QCOMPARE(env.messages.shown, (QStringList{refused, refused}));
    auto* document = s->findChild<registry::DbPicture*>("ImageDocumento");
    // The attached document shows on the documentation tab and is hidden on the others.
    QVERIFY(document->isVisible() && document->hasPicture());
    showTab(*s, "Cadastro");
    QVERIFY(!document->isVisible()); // hidden until "Visualizar PDF"
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown.size(), 2);
    const db::Row row =
        env.row("SELECT CEP, N_VALORATUAL, B_IMAGEM FROM BENSIMOVEIS WHERE IDBEMI = 7");
    QCOMPARE(row[0].toText(), QString("50000-123"));
    QCOMPARE(row[1].toMoney(), Money::fromCents(58000000));
    // The stored document is the JPEG, the last file attached.
    QCOMPARE(row[2].toBytes(), jpegBytes());

    // A new property: defaults, and the record read back after the save.
    click(*s, "Botao_Novo");
    // The highest key, 7, plus one gives 000008.
    QCOMPARE(shown(*s, "ddd"), QString("000008"));
    QCOMPARE(shown(*s, "OII"), QString("1- Servível"));
    QCOMPARE(shown(*s, "OIII"), QString("1- Excelente ou novo - Nota 10"));
    showTab(*s, "Características");
    QCOMPARE(shown(*s, "C108"), QString("0,00"));
    QCOMPARE(shown(*s, "C100"), QString());
    showTab(*s, "Cadastro");
    // On a new property, focus starts in C150.
    QCOMPARE(QApplication::focusWidget(), s->control("C150"));
    typeInto(*s, "C1J", "PRACA");
    // Group C11J gets 2, the only real-estate group; the other keys get 1.
    for (const char* code : {"C11J", "C12J", "C13J", "C15J"})
        typeInto(*s, code, code == QString("C11J") ? "2" : "1");
    typeInto(*s, "C14J", "000101001");
    // A trigger fills COMPLEMENTO on insert, so the value shown after the save can only come from
    // reading the record back.
    env.other().execute("CREATE TRIGGER T_MARCA FOR BENSIMOVEIS BEFORE INSERT AS BEGIN "
                        "NEW.COMPLEMENTO = 'GRAVADO'; END");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown.size(), 2);
    // The save adds no message, and the screen shows what the database stored.
    QCOMPARE(shown(*s, "C9"), QString("GRAVADO")); // as the database holds it
}

// QTEST_MAIN builds the QApplication the screens need and runs every test slot.
QTEST_MAIN(TestAssets)
#include "test_assets.moc"

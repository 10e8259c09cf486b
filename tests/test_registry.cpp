// The registry screen workflow, key numbering and audit stamps, on real screens.
#include "core/commands.h"
#include "registry/catalogue.h"
#include "registry/db_picture.h"
#include "registry/registry_commands.h"
#include "registry/screens.h"
#include "tests/test_registry_support.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QScreen>

using registry::RegistryScreen;

namespace {

// kRequired is expected when a required field is empty, and kExists when the save's numbering
// fails; the tests compare whole strings.
const QString kRequired = "Campo com preenchimento obrigatório!";
const QString kConfused = "Atenção, esse registro tem informações confusas, confirme informações "
                          "ou cancele procedimento!";
const QString kExists = "Atenção, esse registro já existe, confirme informações!";
// The audit stamp the tests expect in DIGITADO on insert and ALTERADO on change: the session CPF,
// " - " and the user name.
const QString kStamp = "529.982.247-25 - ADMINISTRADOR";

// Enabled state of the six main buttons; the defaulted == lets QCOMPARE match a whole state at
// once.
struct Buttons {
    bool novo, salvar, alterar, cancelar, excluir, fechar;
    bool operator==(const Buttons&) const = default;
};

Buttons buttons(RegistryScreen& s) {
    auto on = [&](const char* n) { return s.button(n)->isEnabled(); };
    return {on("Botao_Novo"),     on("Botao_Salvar"),  on("Botao_Alterar"),
            on("Botao_Cancelar"), on("Botao_Excluir"), on("Botao_Fechar")};
}

// Browse with no record, browse on a record, and insert or edit; only the last enables Salvar and
// Cancelar, and it disables Fechar.
const Buttons kBrowseEmpty{true, false, false, false, false, true};
const Buttons kBrowseRecord{true, false, true, false, true, true};
const Buttons kEditing{false, true, false, true, false, false};

// Writes through the second connection, as another workstation would, so the row exists before the
// screen opens or changes under it.
void addCentre(RegistryEnv& env, int key, const QString& name) {
    env.other().execute("INSERT INTO CENTROSCUSTOS (IDCENTRO, CENTRO) VALUES (?, ?)", {key, name});
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpProfile(); }
    void emptyRegistryShowsOnlyNewAndClose();
    void statesTitlesButtonsAndLooks();
    void screenCannotBeLeftWhileEditing();
    void requiredFieldsInDefinitionOrder();
    void saveStampsAndNumbers();
    void numberingFollowsTheHighestKey();
    void editStampsOnlyWhenSaved();
    void twoWorkstationsDrawTheSameKey();
    void keyCollisionIsRetried();
    void concurrentChangeIsRefusedAndReloaded();
    void raisedErrorKeepsTheRecord();
    void deleteAsksWithDefaultNo();
    void failedDeleteBringsTheRecordBack();
    void enterMovesTheFocus();
    void screensAreCentredOnTheScreen();
    void badInputIsRefusedWithoutLoss();
    void sqlCharactersAreStoredLiterally();
    void menuCommandsOpenEachScreen();
    void extraTabsAndOwnNumbering();
    void pictureFollowsTheRecord();
};

void TestRegistry::emptyRegistryShowsOnlyNewAndClose() {
    RegistryEnv env;
    auto s = openScreen<TFrm_CentrosCustos>();
    QCOMPARE(s->windowTitle(), QString("Centros de Custos"));
    auto* titulo = s->findChild<QLabel*>("Titulo");
    QCOMPARE(titulo->text(), QString("Centros de Custos"));
    // The heading label holds the title but stays hidden, and the window title carries it.
    QVERIFY(!titulo->isVisible());
    QCOMPARE(buttons(*s), kBrowseEmpty);
    QVERIFY(!s->button("Botao_AtivaDesativa")->isVisible());
    QCOMPARE(s->button("Botao_AtivaDesativa")->text(), QString("Ativa/Desativa Campos"));
    QCOMPARE(s->button("Botao_Obrigatorios")->text(), QString("Campos Obrigatórios"));
    QCOMPARE(s->tabs()->tabText(0), QString("Cadastro"));
    QCOMPARE(s->tabs()->tabText(1), QString("Pesquisa"));
    QVERIFY(searchTabVisible(*s));
    QVERIFY(lineEdit(*s, "C1J")->text().isEmpty());
    QVERIFY(s->button("Botao_Novo")->hasFocus());
    QVERIFY(isReadOnlyLook(s->control("C1J")));
    QVERIFY(lineEdit(*s, "C1J")->isReadOnly()); // typing never starts editing

    // The screen opens on key 1 when it exists.
    addCentre(env, 1, "PRIMEIRO");
    // A screen opened once key 1 exists shows that record at once, with the key zero-padded to
    // three digits.
    auto t = openScreen<TFrm_CentrosCustos>();
    QCOMPARE(lineEdit(*t, "C1J")->text(), QString("PRIMEIRO"));
    QCOMPARE(lineEdit(*t, "ddd")->text(), QString("001"));
    QCOMPARE(buttons(*t), kBrowseRecord);
}

void TestRegistry::statesTitlesButtonsAndLooks() {
    RegistryEnv env;
    env.other().execute("INSERT INTO RESPONSAVEIS (IDRESPONSAVEL, RESPONSAVEL) VALUES (1, 'ANA')");
    auto s = openScreen<TFrm_Departamentos>();
    QWidget* name = s->control("C1J");
    QWidget* unitList = s->control("C90J");
    QVERIFY(isReadOnlyLook(name) && isReadOnlyLook(unitList));
    QVERIFY(!unitList->isEnabled()); // look-up lists are disabled while read-only
    // ... and stay readable: dark text, only the background silver.
    const QPalette& locked = unitList->palette();
    QCOMPARE(locked.color(QPalette::Disabled, QPalette::ButtonText),
             locked.color(QPalette::Active, QPalette::ButtonText));
    QCOMPARE(locked.color(QPalette::Disabled, QPalette::Text),
             locked.color(QPalette::Active, QPalette::Text));
    QVERIFY(isReadOnlyLook(s->control("ddd")));

    click(*s, "Botao_Novo");
    QCOMPARE(s->windowTitle(), QString("Departamentos - Incluindo"));
    QCOMPARE(buttons(*s), kEditing);
    // The search tab is hidden while inserting and comes back in browse.
    QVERIFY(!searchTabVisible(*s));
    QVERIFY(isEditableLook(name) && !lineEdit(*s, "C1J")->isReadOnly());
    QVERIFY(isEditableLook(unitList) && unitList->isEnabled());
    QVERIFY(isReadOnlyLook(s->control("ddd")));
    QVERIFY(s->control("C10J")->hasFocus()); // the registry's first field
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("001"));
    // The insert stamp shows as soon as the record starts, before anything is saved.
    QCOMPARE(lineEdit(*s, "DBEdit1")->text(), kStamp);

    click(*s, "Botao_Cancelar");
    QCOMPARE(s->windowTitle(), QString("Departamentos"));
    QCOMPARE(buttons(*s), kBrowseEmpty);
    QVERIFY(lineEdit(*s, "ddd")->text().isEmpty());
    QVERIFY(s->button("Botao_Novo")->hasFocus());

    click(*s, "Botao_Novo");
    typeInto(*s, "C1J", "COMPRAS");
    // Key 1 is the responsible ANA inserted above, so the look-up beside it follows the typed key.
    typeInto(*s, "C11J", "1");
    QCOMPARE(comboBox(*s, "C91J")->currentText(), QString("ANA"));
    typeInto(*s, "C10J", "5"); // a unit that does not exist: the list shows nothing
    QVERIFY(comboBox(*s, "C90J")->currentText().isEmpty());
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{kRequired});
    // C90J is empty because unit 5 does not exist, so the save stops on it with kRequired.
    QVERIFY(s->control("C90J")->hasFocus());
    env.messages.clear();

    click(*s, "Botao_Cancelar");
    env.other().execute("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'X')");
    auto t = openScreen<TFrm_Departamentos>();
    click(*t, "Botao_Alterar");
    QCOMPARE(t->windowTitle(), QString("Departamentos - Alterando"));
    QCOMPARE(buttons(*t), kEditing);
    QVERIFY(!searchTabVisible(*t));
    QVERIFY(isEditableLook(t->control("C1J")));
    QVERIFY(t->control("C10J")->hasFocus());
}

void TestRegistry::screenCannotBeLeftWhileEditing() {
    RegistryEnv env;
    auto s = openScreen<TFrm_CentrosCustos>();
    click(*s, "Botao_Novo");
    // Escape and close() are both ignored while a record is edited, and the window offers no
    // close, minimise or maximise button.
    QTest::keyClick(s->control("C1J"), Qt::Key_Escape);
    QVERIFY(s->isVisible());
    s->close();
    QVERIFY(s->isVisible());
    QVERIFY(!s->button("Botao_Fechar")->isEnabled());
    QVERIFY(s->windowFlags().testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    QVERIFY(!(s->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                  Qt::WindowCloseButtonHint)));
    s->tabs()->setCurrentIndex(1); // a hidden tab cannot be selected
    QCOMPARE(s->tabs()->currentIndex(), 0);
    click(*s, "Botao_Cancelar");
    // Fechar is enabled only once Cancelar ends the edit, and it closes the dialog with Accepted.
    click(*s, "Botao_Fechar");
    QVERIFY(!s->isVisible());
    QCOMPARE(s->result(), int(QDialog::Accepted));
}

void TestRegistry::requiredFieldsInDefinitionOrder() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Responsaveis>();
    click(*s, "Botao_Novo");
    click(*s, "Botao_Salvar");
    // The first empty required field in declaration order is C1J; the refusal leaves the record in
    // insert and saveAllowed false.
    QCOMPARE(env.messages.shown, QStringList{kRequired});
    QVERIFY(s->control("C1J")->hasFocus());
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);
    QVERIFY(!session().saveAllowed);

    env.messages.clear();
    typeInto(*s, "C1J", "ANA");
    typeInto(*s, "C8J", "RUA A");
    click(*s, "Botao_Salvar");
    // The masked CPF (C3J) never counts as empty; the RG (C12J) comes next.
    QCOMPARE(env.messages.shown, QStringList{kRequired});
    QVERIFY(s->control("C12J")->hasFocus());
    QCOMPARE(env.count("RESPONSAVEIS"), 0);

    env.messages.clear();
    typeInto(*s, "C12J", "123");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    // The CPF left untouched was stored as NULL.
    QCOMPARE(env.count("RESPONSAVEIS", "CPF IS NULL AND RG = '123'"), 1);

    // A required memo may stay empty, and so may a supplier's CPF and CNPJ.
    auto f = openScreen<TFrm_Fornecedores>();
    click(*f, "Botao_Novo");
    typeInto(*f, "C1J", "LOJA");
    click(*f, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.count("FORNECEDORES", "CPF IS NULL AND CNPJ IS NULL AND B_OBSERVACAO IS NULL"), 1);
}

void TestRegistry::saveStampsAndNumbers() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Responsaveis>();
    click(*s, "Botao_Novo");
    // This registry pads keys to six digits, against three for Centros de Custos.
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("000001"));
    typeInto(*s, "C1J", "josé");
    typeInto(*s, "C8J", "rua b");
    typeInto(*s, "C12J", "9");
    choose(comboBox(*s, "C13"), "SE");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    const db::Row r =
        env.row("SELECT IDRESPONSAVEL, RESPONSAVEL, UF, DIGITADO, ALTERADO FROM RESPONSAVEIS");
    QCOMPARE(r[0].toInt(), 1);
    // Typed in lower case, stored in capitals.
    QCOMPARE(r[1].toText(), QString("JOSÉ"));
    QCOMPARE(r[2].toText(), QString("SE"));
    QCOMPARE(r[3].toText(), kStamp);
    // ALTERADO stays NULL on an insert; only a saved change stamps it.
    QVERIFY(r[4].isNull());
    QCOMPARE(buttons(*s), kBrowseRecord);
    QVERIFY(s->button("Botao_Novo")->hasFocus());
    // The state combo holds 27 entries.
    QCOMPARE(comboBox(*s, "C13")->count(), 27);
}

void TestRegistry::numberingFollowsTheHighestKey() {
    RegistryEnv env;
    for (int k : {1, 2, 7})
        addCentre(env, k, QString("C%1").arg(k));
    auto s = openScreen<TFrm_CentrosCustos>();
    click(*s, "Botao_Novo");
    // The next key is the highest plus one (7 + 1 = 8), not the gap at 3.
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("008"));
    typeInto(*s, "C1J", "OITO");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.count("CENTROSCUSTOS", "IDCENTRO = 8"), 1);
    env.messages.answer(true);
    click(*s, "Botao_Excluir");
    QCOMPARE(env.messages.asked, QStringList{"Confirma a exclusão ?"});
    QCOMPARE(env.count("CENTROSCUSTOS", "IDCENTRO = 8"), 0);
    click(*s, "Botao_Novo");
    // With 8 deleted the highest key is 7 again, so the same number is drawn.
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("008"));
    click(*s, "Botao_Cancelar"); // the drawn number is not kept anywhere
    QCOMPARE(env.count("CENTROSCUSTOS"), 3);
}

void TestRegistry::editStampsOnlyWhenSaved() {
    RegistryEnv env;
    addCentre(env, 1, "um");
    // A different user name shows that the change stamp comes from the current session; it is
    // restored at the end because the session outlives this test.
    session().userName = "OUTRO";
    auto s = openScreen<TFrm_CentrosCustos>();
    click(*s, "Botao_Alterar");
    QCOMPARE(lineEdit(*s, "DBEdit2")->text(), QString("529.982.247-25 - OUTRO"));
    click(*s, "Botao_Cancelar");
    QVERIFY(lineEdit(*s, "DBEdit2")->text().isEmpty());
    QVERIFY(env.row("SELECT ALTERADO FROM CENTROSCUSTOS")[0].isNull());
    // Shown in capitals, a stored text is only rewritten when the user types into it.
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("UM"));
    click(*s, "Botao_Alterar");
    click(*s, "Botao_Salvar");
    // Saving without typing leaves the stored lower-case text untouched, although the screen
    // showed it in capitals.
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS")[0].toText(), QString("um"));
    click(*s, "Botao_Alterar");
    typeInto(*s, "C1J", "UM ALTERADO");
    click(*s, "Botao_Salvar");
    const db::Row r = env.row("SELECT CENTRO, DIGITADO, ALTERADO FROM CENTROSCUSTOS");
    QCOMPARE(r[0].toText(), QString("UM ALTERADO"));
    // DIGITADO stays NULL because the row was inserted directly, not through the screen.
    QVERIFY(r[1].isNull());
    QCOMPARE(r[2].toText(), QString("529.982.247-25 - OUTRO"));
    session().userName = "ADMINISTRADOR";
}

void TestRegistry::twoWorkstationsDrawTheSameKey() {
    RegistryEnv env;
    auto a = openScreen<TFrm_CentrosCustos>();
    // Workstation B: the same data module on its own connection.
    registry::RegistryModule b(a->declaration());
    for (db::Dataset* d : {&b.dados(), &b.busca()})
        d->setConnection(&env.other());
    b.openRecord(1);

    click(*a, "Botao_Novo");
    // Both sides draw key 1 before either saves; B stores first, and the test expects 0 from its
    // applyUpdates.
    b.dados().append();
    QCOMPARE(a->dados().value("IDCENTRO").toInt(), 1);
    QCOMPARE(b.dados().value("IDCENTRO").toInt(), 1);
    b.dados().setValue("CENTRO", "DE B");
    b.dados().post();
    QCOMPARE(b.dados().applyUpdates(0), 0);

    QCOMPARE(lineEdit(*a, "ddd")->text(), QString("001"));
    typeInto(*a, "C1J", "DE A");
    click(*a, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(lineEdit(*a, "ddd")->text(), QString("002")); // renumbered just before posting
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 2")[0].toText(),
             QString("DE A"));
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 1")[0].toText(),
             QString("DE B"));
}

// The other workstation saves the same key between the renumbering and the apply: the save
// draws the next key and goes through without a message; both rows are kept.
void TestRegistry::keyCollisionIsRetried() {
    RegistryEnv env;
    auto s = openScreen<TFrm_CentrosCustos>();
    // The hook runs just before the post and inserts, from the other connection, the key just
    // drawn, forcing a collision between renumbering and apply.
    s->dados().onBeforePost(
        [&](db::Dataset& d) { addCentre(env, int(d.value("IDCENTRO").toInt()), "DE B"); });
    click(*s, "Botao_Novo");
    typeInto(*s, "C1J", "DE A");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(s->windowTitle(), QString("Centros de Custos"));
    // The retry drew 2, and the title lost its " - Incluindo" suffix, so the save finished.
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("002"));
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 1")[0].toText(),
             QString("DE B"));
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 2")[0].toText(),
             QString("DE A"));
    QCOMPARE(env.count("CENTROSCUSTOS"), 2);
}

// Two workstations change the same record: the first save wins; the second is told and
// its screen shows the stored record again, so the change can be redone.
void TestRegistry::concurrentChangeIsRefusedAndReloaded() {
    RegistryEnv env;
    addCentre(env, 1, "ORIGINAL");
    auto s = openScreen<TFrm_CentrosCustos>();
    click(*s, "Botao_Alterar");
    typeInto(*s, "C1J", "DE A");
    // Changed from the other connection after the edit began, so the screen's copy of the row is
    // stale at save time.
    env.other().execute("UPDATE CENTROSCUSTOS SET CENTRO = 'DE B', ALTERADO = 'B' "
                        "WHERE IDCENTRO = 1");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown.size(), 1);
    QVERIFY(env.messages.shown[0].contains("alterado ou excluído por outro usuário"));
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 1")[0].toText(),
             QString("DE B"));
    QCOMPARE(s->dados().state(), db::Dataset::State::Browse);
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("DE B"));
    // No pending change is left after the reload.
    QCOMPARE(s->dados().changeCount(), 0);

    // Redone on the reloaded record, the change is saved.
    env.messages.clear();
    click(*s, "Botao_Alterar");
    typeInto(*s, "C1J", "DE A");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 1")[0].toText(),
             QString("DE A"));
}

void TestRegistry::raisedErrorKeepsTheRecord() {
    RegistryEnv env;
    auto s = openScreen<TFrm_CentrosCustos>();
    click(*s, "Botao_Novo");
    typeInto(*s, "C1J", "SEM CONEXÃO");
    env.data.QuillonConnection.close(); // the numbering statement fails
    // The save shows kExists, and the record stays in insert with its typed text.
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{kExists});
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("SEM CONEXÃO"));
    // Reopened on the same file, the same save goes through.
    env.data.QuillonConnection.open(env.file.path());
    click(*s, "Botao_Salvar");
    QCOMPARE(env.count("CENTROSCUSTOS", "CENTRO = 'SEM CONEXÃO'"), 1);

    // Reading the search list without a connection is reported; the screen carries on.
    env.messages.clear();
    env.data.QuillonConnection.close();
    // Showing the search tab reads the search list, so the failure is reported here.
    s->tabs()->setCurrentIndex(1);
    QCOMPARE(env.messages.shown,
             QStringList{"Atenção, ocorreu um erro inesperado e a operação foi interrompida."});
    env.data.QuillonConnection.open(env.file.path());
    // Leaving the tab and returning reads the list again now that the connection is back.
    s->tabs()->setCurrentIndex(0);
    s->tabs()->setCurrentIndex(1);
    QCOMPARE(s->module().pesquisa().recordCount(), 1);
}

void TestRegistry::deleteAsksWithDefaultNo() {
    RegistryEnv env;
    addCentre(env, 1, "ÚNICO");
    auto s = openScreen<TFrm_CentrosCustos>();
    // Queues No for the coming question; the recorded default shows No is also the default answer.
    env.messages.answer(false);
    click(*s, "Botao_Excluir");
    QCOMPARE(env.messages.asked, QStringList{"Confirma a exclusão ?"});
    QCOMPARE(env.messages.defaults, QList<bool>{false});
    QCOMPARE(env.count("CENTROSCUSTOS"), 1);
    QCOMPARE(buttons(*s), kBrowseRecord);
    QVERIFY(s->button("Botao_Novo")->hasFocus());

    env.messages.answer(true);
    click(*s, "Botao_Excluir");
    QCOMPARE(env.count("CENTROSCUSTOS"), 0);
    QCOMPARE(buttons(*s), kBrowseEmpty);
    QVERIFY(lineEdit(*s, "C1J")->text().isEmpty());

    env.messages.clear();
    // Called directly because Botao_Excluir is disabled when there is no record.
    s->deleteRecord(); // with no record: a message, no question
    QCOMPARE(env.messages.shown, QStringList{"Atenção, selecione registro para exclusão!"});
    QVERIFY(env.messages.asked.isEmpty());
}

void TestRegistry::failedDeleteBringsTheRecordBack() {
    RegistryEnv env;
    addCentre(env, 1, "SUMIRÁ");
    auto s = openScreen<TFrm_CentrosCustos>();
    // A change from another workstation makes the delete fail; the screen reloads and shows the
    // stored value.
    env.other().execute("UPDATE CENTROSCUSTOS SET CENTRO = 'MUDOU'"); // another workstation
    env.messages.answer(true);
    click(*s, "Botao_Excluir");
    QCOMPARE(env.messages.shown.size(), 1);
    QVERIFY(env.messages.shown[0].startsWith("Atenção, exclusão cancelada!"));
    QCOMPARE(env.count("CENTROSCUSTOS"), 1);
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("MUDOU")); // shown as stored now
    QCOMPARE(s->dados().changeCount(), 0);
    QCOMPARE(buttons(*s), kBrowseRecord);

    // Deleted meanwhile: refused the same way; the reloaded screen shows no record.
    env.messages.clear();
    // This time the row is gone, and the refusal reloads to an empty browse.
    env.other().execute("DELETE FROM CENTROSCUSTOS");
    env.messages.answer(true);
    click(*s, "Botao_Excluir");
    QVERIFY(env.messages.shown.value(0).startsWith("Atenção, exclusão cancelada!"));
    QCOMPARE(buttons(*s), kBrowseEmpty);
}

void TestRegistry::enterMovesTheFocus() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Responsaveis>();
    click(*s, "Botao_Novo");
    // For this registry the first field focused on Novo is C3J.
    QVERIFY(s->control("C3J")->hasFocus());
    s->control("C1J")->setFocus();
    typeText(s->control("C1J"), "ANA");
    // Return moves the focus to C100 and writes C1J's text into the dataset.
    QTest::keyClick(s->control("C1J"), Qt::Key_Return);
    QVERIFY(s->control("C100")->hasFocus());
    QCOMPARE(s->dados().value("RESPONSAVEL").toText(), QString("ANA")); // written on leaving
    // Enter on a button moves on without pressing it.
    s->button("Botao_Cancelar")->setFocus();
    // Return on Cancelar moves the focus without cancelling, so the record stays in insert.
    QTest::keyClick(s->button("Botao_Cancelar"), Qt::Key_Return);
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);
    QVERIFY(!s->button("Botao_Cancelar")->hasFocus());

    // A memo moves the focus on as well.
    auto f = openScreen<TFrm_Fornecedores>();
    click(*f, "Botao_Novo");
    f->control("C100J")->setFocus();
    typeText(f->control("C100J"), "NOTA");
    QTest::keyClick(f->control("C100J"), Qt::Key_Return);
    QVERIFY(f->control("C1J")->hasFocus());
    QVERIFY(f->dados().value("B_OBSERVACAO").toText().startsWith("NOTA"));
}

void TestRegistry::screensAreCentredOnTheScreen() {
    RegistryEnv env;
    QWidget corner;
    corner.setGeometry(0, 0, 200, 150);
    corner.show();
    // Checked once with no parent and once with a small parent in the corner; the screen centres
    // on the screen's available area either way.
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &corner}) {
        TFrm_CentrosCustos s(parent);
        s.refreshState();
        activate(&s);
        const QPoint centre = s.screen()->availableGeometry().center();
        // A tolerance of 1 pixel allows for rounding when the geometry is halved.
        QVERIFY((s.frameGeometry().center() - centre).manhattanLength() <= 1);
    }
}

void TestRegistry::badInputIsRefusedWithoutLoss() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Departamentos>();
    click(*s, "Botao_Novo");
    // Letters never reach a numeric field from the keyboard.
    typeInto(*s, "C10J", "1a2", false);
    QCOMPARE(lineEdit(*s, "C10J")->text(), QString("12"));
    // Pasted, they are refused with a message; the text stays for correction.
    QApplication::clipboard()->setText("12X");
    // Cleared first so the paste becomes the field's whole text.
    lineEdit(*s, "C10J")->clear();
    // Ctrl+V puts "12X" into the field, which typing could not do; the save then refuses it and
    // keeps both the focus and the text.
    QTest::keyClick(s->control("C10J"), Qt::Key_V, Qt::ControlModifier);
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{"Atenção, esse valor não é válido!"});
    QVERIFY(s->control("C10J")->hasFocus());
    QCOMPARE(lineEdit(*s, "C10J")->text(), QString("12X"));
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);

    // A text longer than its column is cut at the column's size by the control.
    auto c = openScreen<TFrm_CentrosCustos>();
    click(*c, "Botao_Novo");
    typeInto(*c, "C1J", QString(120, 'A'));
    // 120 typed characters are cut to 100 by the control, and all 100 are stored.
    QCOMPARE(lineEdit(*c, "C1J")->text().size(), 100);
    click(*c, "Botao_Salvar");
    QCOMPARE(env.count("CENTROSCUSTOS", "CHAR_LENGTH(CENTRO) = 100"), 1);
}

void TestRegistry::sqlCharactersAreStoredLiterally() {
    RegistryEnv env;
    // A quote, a double quote, a statement separator, a comment marker and LIKE wildcards.
    const QString nasty = "O'BRIEN\"; DELETE FROM CENTROSCUSTOS; -- %_";
    auto s = openScreen<TFrm_CentrosCustos>();
    for (int i = 0; i < 2; ++i) {
        click(*s, "Botao_Novo");
        typeInto(*s, "C1J", nasty);
        click(*s, "Botao_Salvar");
    }
    QVERIFY(env.messages.shown.isEmpty());
    // Two rows exist, so the embedded DELETE never ran, and key 2 holds the text exactly as typed.
    QCOMPARE(env.count("CENTROSCUSTOS"), 2);
    QCOMPARE(env.row("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 2")[0].toText(), nasty);
}

void TestRegistry::menuCommandsOpenEachScreen() {
    RegistryEnv env;
    // Registers the commands so that findCommand finds each screen class name.
    registerRegistryCommands();
    const QList<QPair<QString, QString>> screens = {
        {"TFrm_CentrosCustos", "Centros de Custos"},
        {"TFrm_Responsaveis", "Responsáveis"},
        {"TFrm_Fornecedores", "Fornecedores / Vendedores"},
        {"TFrm_Unidades", "Unidades Orçamentárias"},
        {"TFrm_Departamentos", "Departamentos"}};
    for (const auto& [c, expected] : screens) {
        Command command = findCommand(c);
        QVERIFY2(command, qPrintable(c));
        QString title;
        // Runs when the command opens the dialog: it records the title, checks the screen is
        // registered as live under its class name, then closes it.
        env.host.then([&](QDialog& d) {
            auto& screen = static_cast<RegistryScreen&>(d);
            title = screen.windowTitle();
            QVERIFY(screen.button("Botao_Novo")->isEnabled()); // state refreshed
            QCOMPARE(RegistryScreen::liveScreen(c), &screen);
            screen.button("Botao_Fechar")->click();
        });
        command();
        QCOMPARE(env.host.opened.last(), c);
        QCOMPARE(title, expected);
        // The live registration is gone once the dialog has closed.
        QVERIFY(!RegistryScreen::liveScreen(c)); // destroyed when it closed
    }
}

void TestRegistry::extraTabsAndOwnNumbering() {
    RegistryEnv env;
    // A later screen's declaration: a field on a tab of its own and its own numbering.
    registry::Declaration d = registry::catalogue::centrosCustos();
    d.screenClass = "TFrm_Teste";
    registry::FieldDecl extra = d.fields.first();
    extra.control = "C2";
    extra.label = "Outro";
    extra.tab = "Detalhes";
    d.fields.append(extra);
    // The hook replaces the usual numbering, so the new record gets key 100 whatever is stored.
    d.hooks.nextKey = [](registry::RegistryModule&) { return db::Value(100); };
    RegistryScreen s(d);
    s.refreshState();
    activate(&s);
    QCOMPARE(s.tabs()->tabText(1), QString("Detalhes"));
    // The extra tab sits between Cadastro and Pesquisa.
    QCOMPARE(s.tabs()->tabText(2), QString("Pesquisa"));
    click(s, "Botao_Novo");
    QCOMPARE(lineEdit(s, "ddd")->text(), QString("100"));
    QVERIFY(isEditableLook(s.control("C2")));
    // While editing, the extra tab stays visible and only the search tab is hidden.
    QVERIFY(s.tabs()->isTabVisible(1) && !s.tabs()->isTabVisible(2));
    typeInto(s, "C1J", "CEM");
    QCOMPARE(lineEdit(s, "C2")->text(), QString("CEM")); // both follow the same column
    click(s, "Botao_Salvar");
    QCOMPARE(env.count("CENTROSCUSTOS", "IDCENTRO = 100"), 1);
}

void TestRegistry::pictureFollowsTheRecord() {
    RegistryEnv env;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    // Row 1 holds an 8 by 6 JPEG, and row 2 has no picture.
    env.other().execute("INSERT INTO BENSMOVEIS (IDBEMM, B_FOTO) VALUES (1, ?)", {jpeg});
    env.other().execute("INSERT INTO BENSMOVEIS (IDBEMM) VALUES (2)");
    db::Dataset assets;
    assets.setCommandText("SELECT IDBEMM, B_FOTO FROM BENSMOVEIS ORDER BY IDBEMM");
    registry::DbPicture picture;
    picture.bind(&assets, "B_FOTO");
    // Bound before the dataset opens, the control has nothing to show.
    QVERIFY(!picture.hasPicture());
    assets.open();
    QVERIFY(picture.hasPicture());
    QCOMPARE(picture.pixmap().size(), QSize(8, 6));
    // The assertion implies that index 1 is the second row, which has no picture.
    assets.setRecNo(1);
    QVERIFY(!picture.hasPicture());
}

QTEST_MAIN(TestRegistry)
#include "test_registry.moc"

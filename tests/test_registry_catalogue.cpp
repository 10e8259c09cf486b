// Every registry of the catalogue and the users registry, on real screens.
#include "core/commands.h"
#include "registry/db_grid.h"
#include "registry/declaration.h"
#include "registry/registry_commands.h"
#include "registry/screen_factory.h"
#include "registry/screens.h"
#include "registry/simple_search.h"
#include "tests/test_registry_support.h"
#include "util/routines.h"

#include <QDate>
#include <QLabel>

using registry::ControlKind;
using registry::FieldDecl;
using registry::RegistryScreen;

namespace {

// Message texts the screens show, compared verbatim with env.messages.shown, so any change of
// wording on a screen has to be repeated here.
const QString kRequired = "Campo com preenchimento obrigatório!";
const QString kConfused = "Atenção, esse registro tem informações confusas, confirme informações "
                          "ou cancele procedimento!";
const QString kExists = "Atenção, esse registro já existe, confirme informações!";
// Expected in DIGITADO after an insert and in ALTERADO after an edit, as the checks in the tests
// below show.
const QString kStamp = "529.982.247-25 - ADMINISTRADOR";

// What a user would type into a control of this mask or type.
QString sampleText(const FieldDecl& f, const db::Field* field) {
    // Masks are tested before the column type, so a masked column gets the digits for its mask
    // whatever its type. The digits are typed without separators, as a user would type them; the
    // date mask, for example, gets 05032019.
    if (f.mask == "###.###.###-##") return "52998224725";
    if (f.mask == "AA.AAA.AAA/AAAA-##") return "11222333000181";
    if (f.mask == "##/##/####") return "05032019";
    if (f.mask == "#####-###") return "57000123";
    if (f.mask == "####.##.###") return "123456789";
    // field is null when the column is not in the dataset, and then only the masks or the plain
    // TESTE text apply.
    if (field && field->type == db::Column::Type::Integer) return "42";
    if (field && field->type == db::Column::Type::Money) return "1234,5";
    return "TESTE";
}

// Fills every control of the record the way a user does and saves.
void fillAndSave(RegistryScreen& s) {
    // Only the declared fields are touched. A test row fails here when a declaration holds a
    // control that typeInto or comboBox cannot find.
    const auto& fields = s.declaration().fields;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDecl& f = fields[i];
        // An Edit followed by a Lookup on the same column is the code half of a pair. It is
        // skipped, and the column is set on the next pass through the combo branch. The i + 1 <
        // size check keeps the last field from reading past the end.
        const bool pairedCode = i + 1 < fields.size() &&
                                fields[i + 1].kind == ControlKind::Lookup &&
                                fields[i + 1].column == f.column;
        if (f.kind == ControlKind::Memo || pairedCode) continue;
        if (f.kind == ControlKind::Edit) {
            // K1J keeps the code the screen proposes, which is the next free number (see
            // newUserCodeAndLevel).
            if (f.control == "K1J") continue; // the proposed user code stays
            const int index = s.dados().fieldIndex(f.column);
            // fieldIndex returns a negative value for a column the dataset lacks, and sampleText
            // then receives null.
            typeInto(s, f.control, sampleText(f, index < 0 ? nullptr : &s.dados().field(index)));
        } else {
            // Any control that is not an Edit is handled as a combo. The second item is chosen
            // when there are two or more, otherwise the only one. An empty combo fails the row
            // with the control name and returns from this helper.
            auto* combo = comboBox(s, f.control);
            QVERIFY2(combo->count() > 0, qPrintable(f.control));
            choose(combo, combo->itemText(combo->count() > 1 ? 1 : 0));
        }
    }
    click(s, "Botao_Salvar");
}

// One catalogue screen: the command and class name, the expected title as UTF-8 text, and the
// table whose row count must grow by one.
struct Entry {
    const char* screen;
    const char* title;
    const char* table;
};

// Each entry becomes one data row of everyRegistrySavesFromItsMenuCommand, named after its screen.
const Entry kCatalogue[] = {
    {"TFrm_GrupoBens", "Grupo de Bens", "GRUPOBENS"},
    {"TFrm_CentrosCustos", "Centros de Custos", "CENTROSCUSTOS"},
    {"TFrm_Responsaveis", "Responsáveis", "RESPONSAVEIS"},
    {"TFrm_Autorizacoes", "Autorizações", "AUTORIZACOES"},
    {"TFrm_Fornecedores", "Fornecedores / Vendedores", "FORNECEDORES"},
    {"TFrm_Seguradoras", "Seguradoras", "SEGURADORAS"},
    {"TFrm_Apolices", "Apólices", "APOLICES"},
    {"TFrm_Unidades", "Unidades Orçamentárias", "UNIDADES"},
    {"TFrm_Departamentos", "Departamentos", "DEPARTAMENTOS"},
    {"TFrm_GrupoBI", "Grupos de Bens Imóveis", "GRUPOBI"},
    {"TFrm_PrincipalMoveis", "Principal - Bens Móveis", "PRINCIPALMOVEIS"},
    {"TFrm_GrupoBM", "Grupos de Bens Móveis", "GRUPOBM"},
    {"TFrm_TiposA", "Tipos de Aquisição de Bens / Modalidades de Tombamento", "TIPOSA"},
    {"TFrm_TiposL", "Tipos de Lançamentos do Bem", "TIPOSL"},
    {"TFrm_Especies", "Espécie do Bem", "ESPECIES"},
    {"TFrm_Recursos", "Fontes de Recursos", "RECURSOS"},
    {"TFrm_Usuarios", "Usuários", "USUARIOS"},
};

// Turns stored cipher text back into plain text with the profile's shiftCount, so tests can
// compare what was typed with what was saved.
QString decipher(const db::Value& v) {
    return routines::decipher(v.toText(), profile().shiftCount);
}

} // namespace

class TestRegistryCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the slots below.
    void initTestCase() { setUpProfile(); }
    void everyRegistrySavesFromItsMenuCommand_data();
    void everyRegistrySavesFromItsMenuCommand();
    void fundingSourceHasATypedKey();
    void entryTypeNeedsItsValueList();
    void principalGetsItsKeyWhenSaved();
    void formatsDefaultsAndDates();
    void searchOnADateColumn();
    void newUserCodeAndLevel();
    void userChecksBeforeSaving();
    void userEditShowsPlainTexts();
    void failedUserSaveNeverEnciphersTwice();
    void userSearchAndTabs();
};

// Titles go through fromUtf8 because they hold accented characters.
void TestRegistryCatalogue::everyRegistrySavesFromItsMenuCommand_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("table");
    for (const Entry& e : kCatalogue)
        QTest::newRow(e.screen) << QString(e.screen) << QString::fromUtf8(e.title)
                                << QString(e.table);
}

void TestRegistryCatalogue::everyRegistrySavesFromItsMenuCommand() {
    QFETCH(QString, screen);
    QFETCH(QString, title);
    QFETCH(QString, table);
    RegistryEnv env;
    auto& c = env.other();
    // Seeds one row in each of these tables through the second connection, so combos filled from
    // them are not empty. fillAndSave fails on an empty combo.
    c.execute("INSERT INTO RESPONSAVEIS (IDRESPONSAVEL, RESPONSAVEL) VALUES (1, 'ANA')");
    c.execute("INSERT INTO SEGURADORAS (IDSEGURADORA, SEGURADORA) VALUES (1, 'SEGURA')");
    c.execute("INSERT INTO PRINCIPALMOVEIS (IDPRINCIPAL, PRINCIPAL) VALUES (1, 'MÓVEIS')");
    c.execute("INSERT INTO UNIDADES (IDUNIDADE, UNIDADE) VALUES (1, 'SAÚDE')");
    // Counted after seeding, so for a seeded table the expected count already includes the seed
    // row.
    const qint64 before = env.count(table);
    // Must run before findCommand, which looks up the registered menu commands by screen name.
    registerRegistryCommands();
    Command command = findCommand(screen);
    QVERIFY(command);
    // Queued before command() is called, because the dialog is handled from inside that call. The
    // callback drives the screen and closes it.
    env.host.then([&](QDialog& d) {
        auto& s = static_cast<RegistryScreen&>(d);
        activate(&s);
        QCOMPARE(s.windowTitle(), title);
        QCOMPARE(s.findChild<QLabel*>("Titulo")->text(), title);
        // mid(5) drops the five characters of TFrm_, so TFrm_Recursos expects the module
        // TdmRecursos.
        QCOMPARE(s.declaration().moduleClass, "Tdm" + screen.mid(5));
        QCOMPARE(s.module().objectName(), "Tdm" + screen.mid(5));
        click(s, "Botao_Novo");
        QVERIFY(s.control(s.declaration().focusNew)->hasFocus());
        fillAndSave(s);
        s.button("Botao_Fechar")->click();
    });
    command();
    // Exactly one screen opened, and no message means no validation fired during the fill.
    QCOMPARE(env.host.opened, QStringList{screen});
    QCOMPARE(env.messages.shown, QStringList());
    QCOMPARE(env.count(table), before + 1);
    // Exactly one row carries the stamp, namely the row just saved, since seeded rows are inserted
    // without DIGITADO.
    QCOMPARE(env.count(table, QString("DIGITADO = '%1'").arg(kStamp)), 1);
}

void TestRegistryCatalogue::fundingSourceHasATypedKey() {
    RegistryEnv env;
    env.other().execute(
        "INSERT INTO RECURSOS (IDRECURSO, RECURSO, N1) VALUES ('1111.11.111', 'ANTIGO', 'AB')");
    auto s = openScreen<TFrm_Recursos>();
    // No ddd control exists here. The key K1 is typed by the user.
    QVERIFY(!s->control("ddd")); // the key is typed, not generated
    click(*s, "Botao_Novo");
    QVERIFY(s->control("K1")->hasFocus());
    QVERIFY(isEditableLook(s->control("K1")) && !lineEdit(*s, "K1")->isReadOnly());
    QCOMPARE(lineEdit(*s, "C3")->text(), QString("FINALIDADE"));
    QCOMPARE(comboBox(*s, "C10")->currentText(), QString("3- Municipal"));
    typeInto(*s, "C1J", "FUNDEB");
    // With K1 empty the save shows kExists and the dataset stays in Insert, so the user can still
    // complete it.
    click(*s, "Botao_Salvar"); // no code: the dataset refuses to post
    QCOMPARE(env.messages.shown, QStringList{kExists});
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);

    // A code that exists is refused by the database; the code can still be corrected.
    env.messages.clear();
    // Under the ####.##.### mask, 111111111 becomes 1111.11.111, the seeded key. The database
    // refuses it with kConfused and K1 stays editable.
    typeInto(*s, "K1", "111111111");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{kConfused});
    QVERIFY(isEditableLook(s->control("K1")) && !lineEdit(*s, "K1")->isReadOnly());
    env.messages.clear();
    // Stored as 1234.56.789. The count at the end checks that the masked text, not the raw digits,
    // reaches IDRECURSO.
    typeInto(*s, "K1", "123456789");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    const db::Row r = env.row("SELECT RECURSO, FINALIDADE, TIPORECURSO, N1 FROM RECURSOS WHERE "
                              "IDRECURSO = '1234.56.789'");
    QCOMPARE(r[0].toText(), QString("FUNDEB"));
    QCOMPARE(r[1].toText(), QString("FINALIDADE"));
    // The combo stores only the number before the dash: 3- Municipal gives 3.
    QCOMPARE(r[2].toText(), QString("3"));
    // N1 is not on the screen, so a new record leaves it null.
    QVERIFY(r[3].isNull());
    QCOMPARE(env.count("RECURSOS", "IDRECURSO = '123456789'"), 0);

    // Editing: the key is locked, the focus goes to the type, N1 is carried unchanged.
    s->openRecord(QString("1111.11.111"));
    click(*s, "Botao_Alterar");
    QVERIFY(isReadOnlyLook(s->control("K1")) && lineEdit(*s, "K1")->isReadOnly());
    QVERIFY(isEditableLook(s->control("C1J")));
    QVERIFY(s->control("C10")->hasFocus());
    choose(comboBox(*s, "C10"), "1- Federal");
    click(*s, "Botao_Salvar");
    const db::Row old =
        env.row("SELECT TIPORECURSO, N1 FROM RECURSOS WHERE IDRECURSO = '1111.11.111'");
    QCOMPARE(old[0].toText(), QString("1"));
    QCOMPARE(old[1].toText(), QString("AB"));
}

void TestRegistryCatalogue::entryTypeNeedsItsValueList() {
    RegistryEnv env;
    auto s = openScreen<TFrm_TiposL>();
    // C10J is enabled only while a record is being inserted or edited; it is disabled again after
    // the save.
    QVERIFY(!s->control("C10J")->isEnabled());
    click(*s, "Botao_Novo");
    QVERIFY(s->control("C10J")->isEnabled());
    QCOMPARE(comboBox(*s, "C10J")->count(), 3);
    typeInto(*s, "C1J", "DEPRECIAÇÃO ANUAL");
    click(*s, "Botao_Salvar");
    // A missing value in C10J stops the save with kRequired and moves the focus there.
    QCOMPARE(env.messages.shown, QStringList{kRequired});
    QVERIFY(s->control("C10J")->hasFocus());
    choose(comboBox(*s, "C10J"), "2- Valorização");
    // Choosing a value writes TIPO_T straight away, before the save.
    QCOMPARE(s->dados().value("TIPO_T").toText(), QString("2"));
    click(*s, "Botao_Salvar");
    QCOMPARE(env.row("SELECT TIPO_T FROM TIPOSL")[0].toText(), QString("2"));
    QCOMPARE(comboBox(*s, "C10J")->currentText(), QString("2- Valorização"));
    QVERIFY(!s->control("C10J")->isEnabled());
}

void TestRegistryCatalogue::principalGetsItsKeyWhenSaved() {
    RegistryEnv env;
    env.other().execute("INSERT INTO PRINCIPALMOVEIS (IDPRINCIPAL, PRINCIPAL) VALUES (4, 'X')");
    auto s = openScreen<TFrm_PrincipalMoveis>();
    click(*s, "Botao_Novo");
    // ddd stays empty while typing. The key is given only on save: with 4 as the highest existing
    // key the new key is 5, shown as 005.
    QVERIFY(lineEdit(*s, "ddd")->text().isEmpty());
    typeInto(*s, "C1J", "VEÍCULOS");
    QVERIFY(lineEdit(*s, "ddd")->text().isEmpty());
    click(*s, "Botao_Salvar");
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("005"));
    QCOMPARE(env.count("PRINCIPALMOVEIS", "IDPRINCIPAL = 5 AND PRINCIPAL = 'VEÍCULOS'"), 1);
}

void TestRegistryCatalogue::formatsDefaultsAndDates() {
    RegistryEnv env;
    auto g = openScreen<TFrm_GrupoBens>();
    click(*g, "Botao_Novo");
    // Percent format: an empty record shows 0,00%, typing 7,5 shows 7,50%, and 750 cents are
    // stored.
    QCOMPARE(lineEdit(*g, "C100")->text(), QString("0,00%"));
    typeInto(*g, "C1J", "MÓVEIS");
    typeInto(*g, "C100", "7,5");
    QCOMPARE(lineEdit(*g, "C100")->text(), QString("7,50%"));
    click(*g, "Botao_Salvar");
    QCOMPARE(env.row("SELECT N_DEPRECIACAO FROM GRUPOBENS")[0].toMoney().cents(), 750);

    auto a = openScreen<TFrm_Autorizacoes>();
    click(*a, "Botao_Novo");
    QCOMPARE(lineEdit(*a, "C101")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(lineEdit(*a, "C100")->text(), QString("0,00"));
    // Three decimals are rejected with a message instead of being rounded.
    typeInto(*a, "C100", "1234567,891"); // more than two decimals is not an amount
    QCOMPARE(env.messages.shown, QStringList{"Atenção, esse valor não é válido!"});

    env.messages.clear();
    auto p = openScreen<TFrm_Apolices>();
    click(*p, "Botao_Novo");
    QCOMPARE(lineEdit(*p, "C102")->text(), QString("0,00"));
    // 31/02/2019 does not exist. The text stays and the focus is held in the control; 29/02/2020
    // is accepted because 2020 is a leap year.
    typeInto(*p, "C101", "31022019");
    QCOMPARE(env.messages.shown, QStringList{"Atenção, essa data não é válida!"});
    QVERIFY(p->control("C101")->hasFocus());
    QCOMPARE(lineEdit(*p, "C101")->text(), QString("31/02/2019")); // kept for correction
    env.messages.clear();
    typeInto(*p, "C101", "29022020");
    // 1.234,5 is shown as 1.234,50 and kept as 123450 cents.
    typeInto(*p, "C102", "1.234,5");
    QCOMPARE(lineEdit(*p, "C102")->text(), QString("1.234,50"));
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(p->dados().value("D_INICIO").toDate(), QDate(2020, 2, 29));
    QCOMPARE(p->dados().value("N_FRANQUIA").toMoney().cents(), 123450);
}

void TestRegistryCatalogue::searchOnADateColumn() {
    RegistryEnv env;
    // Start dates 01/03, 01/06 and 01/09/2019 (k * 3 gives the months 3, 6 and 9).
    for (int k = 1; k <= 3; ++k)
        env.other().execute(
            "INSERT INTO APOLICES (IDAPOLICE, DESCRICAO, D_INICIO) VALUES (?, ?, ?)",
            {k, QString("A%1").arg(k), QDate(2019, k * 3, 1)});
    auto s = openScreen<TFrm_Apolices>();
    s->tabs()->setCurrentWidget(s->simpleSearch());
    auto& search = *s->simpleSearch();
    // Clicking title 2 picks the date column and relabels the prompt. A text that is not a date,
    // such as 1, is refused with a message.
    emit search.grid()->titleClicked(2);
    QCOMPARE(search.label()->text(), QString("Informe Data de Início"));
    search.box()->setText("1");
    QCOMPARE(env.messages.shown,
             QStringList{"Tipo de Informação incompatível com campo selecionado"});
    search.box()->setText("02/04/2019");
    // 02/04/2019 falls between two dates, and the search lands on 01/06/2019, the first start date
    // after it.
    QCOMPARE(s->module().pesquisa().displayText("D_INICIO"), QString("01/06/2019"));
}

void TestRegistryCatalogue::newUserCodeAndLevel() {
    RegistryEnv env;
    // With USUARIOS empty, the first proposed code is 0001.
    env.other().execute("DELETE FROM USUARIOS");
    auto s = openScreen<TFrm_Usuarios>();
    QCOMPARE(s->dados().objectName(), QString("cdsUsuarios"));
    QVERIFY(s->dados().isEmpty());
    click(*s, "Botao_Novo");
    QCOMPARE(lineEdit(*s, "K1J")->text(), QString("0001"));
    QVERIFY(s->control("K1J")->hasFocus());
    // NIVEL keeps Iniciante while the combo shows INICIANTE.
    QCOMPARE(s->dados().value("NIVEL").toText(), QString("Iniciante"));
    QCOMPARE(comboBox(*s, "C5")->currentText(), QString("INICIANTE"));
    typeInto(*s, "K1J", "7");
    // Codes are zero-padded to four digits: 7 gives 0007, and an empty text gives 0000.
    QCOMPARE(lineEdit(*s, "K1J")->text(), QString("0007"));
    typeInto(*s, "C1J", "maria");
    typeInto(*s, "K2J", "52998224725");
    typeInto(*s, "C3J", "segredo");
    typeInto(*s, "C4J", "segredo");
    // The password is shown as one @ for each character, so seven for segredo.
    QCOMPARE(lineEdit(*s, "C3J")->displayText(), QString("@@@@@@@"));
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    const db::Row r =
        env.row("SELECT IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL, DIGITADO FROM USUARIOS");
    QCOMPARE(r[0].toText(), QString("0007"));
    // Names are stored in capitals and the CPF in its masked form. Password, confirmation and
    // level are stored enciphered and decipher back to capitals.
    QCOMPARE(r[1].toText(), QString("MARIA"));
    QCOMPARE(r[2].toText(), QString("529.982.247-25"));
    QVERIFY(r[3].toText() != "SEGREDO");
    QCOMPARE(decipher(r[3]), QString("SEGREDO"));
    QCOMPARE(decipher(r[4]), QString("SEGREDO"));
    QCOMPARE(decipher(r[5]), QString("Iniciante"));
    QCOMPARE(r[6].toText(), kStamp);
    QCOMPARE(comboBox(*s, "C5")->currentText(), QString("INICIANTE")); // read deciphered
    click(*s, "Botao_Novo");
    // After 0007 is saved, the next proposal is 0008, one above the highest code.
    QCOMPARE(lineEdit(*s, "K1J")->text(), QString("0008"));
    typeInto(*s, "K1J", "");
    QCOMPARE(lineEdit(*s, "K1J")->text(), QString("0000"));
}

void TestRegistryCatalogue::userChecksBeforeSaving() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Usuarios>();
    click(*s, "Botao_Novo");
    typeInto(*s, "K2J", "11111111112");
    // An invalid CPF is reported as soon as it is typed.
    QCOMPARE(env.messages.shown, QStringList{"CPF incorreto!"});
    env.messages.clear();
    typeInto(*s, "C1J", "JOSÉ");
    typeInto(*s, "C3J", "ABC");
    typeInto(*s, "C4J", "ABD");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{"Atenção, procedimento cancelado! Informe CPF"});
    env.messages.clear();
    typeInto(*s, "K2J", "52998224725");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown,
             QStringList{"Atenção, procedimento cancelado! Confirmção não bate com Senha"});
    // A refused save leaves the record in Insert with SENHA still in plain text. Only the existing
    // row is in USUARIOS.
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);
    QCOMPARE(s->dados().value("SENHA").toText(), QString("ABC")); // nothing enciphered yet
    QCOMPARE(env.count("USUARIOS"), 1);
    env.messages.clear();
    typeInto(*s, "C4J", "");
    click(*s, "Botao_Salvar");
    // An empty confirmation fails the required-field check before the passwords are compared.
    QCOMPARE(env.messages.shown, QStringList{kRequired});
}

void TestRegistryCatalogue::userEditShowsPlainTexts() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Usuarios>();
    QCOMPARE(lineEdit(*s, "K1J")->text(), QString("0001"));
    const db::Row stored = env.row("SELECT SENHA, NIVEL FROM USUARIOS WHERE IDUSUARIO = '0001'");
    // Browsing shows the stored cipher text. Alterar shows the deciphered ADMIN, and Cancelar
    // brings the cipher text back.
    QCOMPARE(lineEdit(*s, "C3J")->text(), stored[0].toText());
    QCOMPARE(comboBox(*s, "C5")->currentText(), QString("ADMINISTRADOR")); // read deciphered
    click(*s, "Botao_Alterar");
    QVERIFY(s->control("C1J")->hasFocus());
    QCOMPARE(lineEdit(*s, "C3J")->text(), QString("ADMIN"));
    QCOMPARE(lineEdit(*s, "C4J")->text(), QString("ADMIN"));
    QCOMPARE(comboBox(*s, "C5")->currentText(), QString("ADMINISTRADOR"));
    // When editing, both the code and the CPF are locked.
    QVERIFY(isReadOnlyLook(s->control("K1J")) && isReadOnlyLook(s->control("K2J")));
    click(*s, "Botao_Cancelar");
    QCOMPARE(lineEdit(*s, "C3J")->text(), stored[0].toText());

    click(*s, "Botao_Alterar");
    choose(comboBox(*s, "C5"), "MÉDIO");
    typeInto(*s, "C3J", "nova");
    typeInto(*s, "C4J", "nova");
    click(*s, "Botao_Salvar");
    const db::Row r =
        env.row("SELECT SENHA, CONFIRMA, NIVEL, ALTERADO FROM USUARIOS WHERE IDUSUARIO = '0001'");
    // The new password and level are enciphered on save, and ALTERADO receives the stamp.
    QCOMPARE(decipher(r[0]), QString("NOVA"));
    QCOMPARE(decipher(r[1]), QString("NOVA"));
    QCOMPARE(decipher(r[2]), QString("MÉDIO"));
    QCOMPARE(r[3].toText(), kStamp);
}

void TestRegistryCatalogue::failedUserSaveNeverEnciphersTwice() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Usuarios>();
    click(*s, "Botao_Novo");
    // Typed as 1 and padded to 0001, a key that already exists, so the database refuses the save.
    typeInto(*s, "K1J", "1"); // 0001 exists
    typeInto(*s, "C1J", "OUTRO");
    typeInto(*s, "K2J", "52998224725");
    typeInto(*s, "C3J", "XYZ");
    typeInto(*s, "C4J", "XYZ");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{kConfused});
    // After the refusal the fields still hold plain text. The retry with 0002 then enciphers once,
    // which decipher checks by returning the typed text.
    QCOMPARE(lineEdit(*s, "C3J")->text(), QString("XYZ"));
    QCOMPARE(s->dados().value("NIVEL").toText(), QString("Iniciante"));
    env.messages.clear();
    typeInto(*s, "K1J", "2");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    const db::Row r = env.row("SELECT SENHA, NIVEL FROM USUARIOS WHERE IDUSUARIO = '0002'");
    QCOMPARE(decipher(r[0]), QString("XYZ"));
    QCOMPARE(decipher(r[1]), QString("Iniciante"));
}

void TestRegistryCatalogue::userSearchAndTabs() {
    RegistryEnv env;
    env.other().execute(
        "INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF) VALUES ('0007', 'sete', '123.456.789-09')");
    env.other().execute("INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0012', 'DOZE')");
    auto s = openScreen<TFrm_Usuarios>();
    QCOMPARE(s->tabs()->tabText(1), QString("Pesquisa Simples"));
    QCOMPARE(s->tabs()->tabText(2), QString("Pesquisa Composta"));
    QVERIFY(s->findChild<QLabel*>("Clique2"));
    click(*s, "Botao_Novo");
    // Both search tabs are hidden while a record is being inserted and come back after Cancelar.
    QVERIFY(!s->tabs()->isTabVisible(1) && !s->tabs()->isTabVisible(2));
    click(*s, "Botao_Cancelar");
    QVERIFY(s->tabs()->isTabVisible(1) && s->tabs()->isTabVisible(2));

    s->tabs()->setCurrentIndex(1);
    auto& search = *s->simpleSearch();
    emit search.grid()->titleClicked(0);
    search.box()->setText("7");
    // The record found shows USUARIO as SETE, although it was inserted as sete.
    QCOMPARE(s->module().pesquisa().displayText("USUARIO"), QString("SETE"));
    emit search.grid()->titleClicked(2);
    search.box()->setText("1234");
    // Title 2 with 1234 finds 0007, whose CPF is 123.456.789-09.
    QCOMPARE(s->module().pesquisa().displayText("IDUSUARIO"), QString("0007"));
    QTest::keyClick(search.box(), Qt::Key_Return);
    // Return loads the found record into the record tab, index 0.
    QCOMPARE(lineEdit(*s, "K1J")->text(), QString("0007"));
    QCOMPARE(s->tabs()->currentIndex(), 0);
}

QTEST_MAIN(TestRegistryCatalogue)
#include "test_registry_catalogue.moc"

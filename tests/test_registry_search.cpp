// Taxpayer-number checks, the simple search, look-up pairs and pickers, on real screens.
#include "registry/db_grid.h"
#include "registry/screens.h"
#include "registry/simple_search.h"
#include "tests/test_registry_support.h"

#include <QHeaderView>
#include <QLabel>

using registry::RegistryScreen;

namespace {

// Expected message when a required field is empty at save; in lookupPairFollowsCodeAndName the
// empty field is the name combo.
const QString kRequired = "Campo com preenchimento obrigatório!";
// The question asked when a picker screen closes with a record added or selected;
// pickersChainAndCopyTheKey expects it once per closed picker.
const QString kUse = "Deseja usar registro incluido ou selecionado ?";

// An empty cpf is stored as a null db::Value rather than empty text, so the CPF column is NULL for
// those rows.
void addResponsible(RegistryEnv& env, int key, const QString& name, const QString& cpf = {}) {
    env.other().execute(
        "INSERT INTO RESPONSAVEIS (IDRESPONSAVEL, RESPONSAVEL, CPF) VALUES (?, ?, ?)",
        {key, name, cpf.isEmpty() ? db::Value() : db::Value(cpf)});
}

// Makes the simple-search tab current and returns it, so the tab's own showing logic runs before
// the test uses the box or the grid.
registry::SimpleSearch& showSearch(RegistryScreen& s) {
    s.tabs()->setCurrentWidget(s.simpleSearch());
    return *s.simpleSearch();
}

// Finds a grid column by its shown title, not by its field name; returns -1 when no title matches.
int columnOf(registry::SimpleSearch& search, const QString& title) {
    auto* model = search.grid()->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->titleOf(c) == title) return c;
    return -1;
}

// Display text of a field in the current row of the search dataset, with the formatting the grid
// shows: six-digit codes, upper-case names, masked CPF and CNPJ.
QString current(RegistryScreen& s, const QString& field) {
    return s.module().pesquisa().displayText(field);
}

} // namespace

// Each test opens real screens over a fresh RegistryEnv; message answers and picker handlers are
// queued on the environment before the click that needs them.
class TestRegistrySearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpProfile(); }
    void taxpayerNumbersAreCheckedWhenTheyChange_data();
    void taxpayerNumbersAreCheckedWhenTheyChange();
    void duplicateCpfOffersTheOtherRecord();
    void duplicateCnpjOfABudgetUnit();
    void budgetUnitNeedsACompleteCnpj();
    void searchFindsTheNearestRow();
    void searchByCpfAndBadValues();
    void searchOpensARowAndReloads();
    void alphanumericCnpjIsStoredAndFound();
    void typingLandsInTheFocusedMaskedBox();
    void refusedAtTheBox_data();
    void refusedAtTheBox();
    void lookupPairFollowsCodeAndName();
    void pickerInBrowseAsksNothing();
    void pickersChainAndCopyTheKey();
};

// Columns are the screen, the control, the keys typed, the expected stored text (empty when
// refused) and the expected message (empty when none). Letters typed into a CPF box are dropped,
// so "5a2b9c98224725" keeps only its digits and is stored masked. A CNPJ may hold letters, which
// are upper-cased, but the row with a letter where a check digit goes is refused.
void TestRegistrySearch::taxpayerNumbersAreCheckedWhenTheyChange_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("supplier cpf") << "TFrm_Fornecedores"
                                  << "C10J"
                                  << "52998224725"
                                  << "529.982.247-25"
                                  << "";
    QTest::newRow("supplier bad cpf") << "TFrm_Fornecedores"
                                      << "C10J"
                                      << "52998224724"
                                      << ""
                                      << "CPF incorreto!";
    // Four digits are neither a full CPF nor an empty one, so the partial-entry message is shown
    // instead of the check-digit message.
    QTest::newRow("supplier partial cpf") << "TFrm_Fornecedores"
                                          << "C10J"
                                          << "5299"
                                          << ""
                                          << "Atenção, preencha o campo \"CPF\" por completo ou "
                                             "deixe-o vazio!";
    QTest::newRow("supplier letters") << "TFrm_Fornecedores"
                                      << "C10J"
                                      << "5a2b9c98224725"
                                      << "529.982.247-25"
                                      << "";
    QTest::newRow("supplier cnpj") << "TFrm_Fornecedores"
                                   << "C4"
                                   << "11222333000181"
                                   << "11.222.333/0001-81"
                                   << "";
    QTest::newRow("supplier alphanumeric cnpj") << "TFrm_Fornecedores"
                                                << "C4"
                                                << "12abc34501de35"
                                                << "12.ABC.345/01DE-35"
                                                << "";
    QTest::newRow("supplier letter as check digit") << "TFrm_Fornecedores"
                                                    << "C4"
                                                    << "12ABC34501DEA57"
                                                    << ""
                                                    << "CNPJ incorreto!";
    QTest::newRow("supplier bad cnpj") << "TFrm_Fornecedores"
                                       << "C4"
                                       << "11222333000180"
                                       << ""
                                       << "CNPJ incorreto!";
    QTest::newRow("responsible bad cpf") << "TFrm_Responsaveis"
                                         << "C3J"
                                         << "11111111112"
                                         << ""
                                         << "CPF incorreto!";
    QTest::newRow("unit bad cnpj") << "TFrm_Unidades"
                                   << "C30J"
                                   << "11222333000180"
                                   << ""
                                   << "CNPJ incorreto!";
}

// Opens the screen named by the row, starts a new record and types into the control; the refusal
// or the mask is applied as the text changes, with no need to leave the box.
void TestRegistrySearch::taxpayerNumbersAreCheckedWhenTheyChange() {
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    RegistryEnv env;
    std::unique_ptr<RegistryScreen> s;
    if (screen == "TFrm_Fornecedores")
        s = openScreen<TFrm_Fornecedores>();
    else if (screen == "TFrm_Responsaveis")
        s = openScreen<TFrm_Responsaveis>();
    else
        s = openScreen<TFrm_Unidades>();
    click(*s, "Botao_Novo");
    typeInto(*s, control, typed);
    QCOMPARE(env.messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    // The declaration maps the control name, such as C10J, to its column, because the two names
    // differ.
    const QString column = s->declaration().findField(control)->column;
    QCOMPARE(s->dados().value(column).toText(), stored);
    // When the value is refused the box is compared with itself, so its text is checked only for
    // the rows that are accepted; a refused value must leave the column null.
    QCOMPARE(lineEdit(*s, control)->text(),
             stored.isEmpty() ? lineEdit(*s, control)->text() : stored);
    if (stored.isEmpty()) QVERIFY(s->dados().value(column).isNull());
}

// Supplier 12 already holds the CPF. The found message pads the code to six digits, and the
// question that follows defaults to No (false).
void TestRegistrySearch::duplicateCpfOffersTheOtherRecord() {
    RegistryEnv env;
    env.other().execute("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CPF) "
                        "VALUES (12, 'DOZE', '529.982.247-25')");
    auto s = openScreen<TFrm_Fornecedores>();
    const QString found = "Atenção, CPF já cadastrado no código : 000012";

    // No: the new record stays, without the CPF.
    click(*s, "Botao_Novo");
    // The answer is queued before typing, because the duplicate check runs as soon as the eleventh
    // digit is in.
    env.messages.answer(false);
    typeInto(*s, "C10J", "52998224725");
    QCOMPARE(env.messages.shown, QStringList{found});
    QCOMPARE(env.messages.asked, QStringList{"Deseja visualizar cadastro ?"});
    QCOMPARE(env.messages.defaults, QList<bool>{false});
    QVERIFY(s->dados().value("CPF").isNull());
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);

    // Yes: the insert is dropped and supplier 12 is shown in browse state.
    env.messages.clear();
    // Yes cancels the insert and opens supplier 12 in browse, with its name, padded code, window
    // title and an enabled "&Alterar".
    env.messages.answer(true);
    typeInto(*s, "C10J", "52998224725");
    QCOMPARE(env.messages.shown, QStringList{found});
    QCOMPARE(s->dados().state(), db::Dataset::State::Browse);
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("DOZE"));
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("000012"));
    QCOMPARE(s->windowTitle(), QString("Fornecedores / Vendedores"));
    QVERIFY(s->button("Botao_Alterar")->isEnabled());

    // The same CPF on supplier 12 itself raises nothing.
    env.messages.clear();
    // Editing supplier 12 with its own CPF raises nothing: the record being edited is not counted
    // as a duplicate.
    click(*s, "Botao_Alterar");
    typeInto(*s, "C10J", "52998224725");
    QVERIFY(env.messages.shown.isEmpty());
    QVERIFY(env.messages.asked.isEmpty());
}

void TestRegistrySearch::duplicateCnpjOfABudgetUnit() {
    RegistryEnv env;
    env.other().execute("INSERT INTO UNIDADES (IDUNIDADE, UNIDADE, CNPJ) VALUES (12, 'DOZE', "
                        "'11.222.333/0001-81')");
    auto s = openScreen<TFrm_Unidades>();
    click(*s, "Botao_Novo");
    env.messages.answer(false);
    typeInto(*s, "C30J", "11222333000181");
    // Unlike the supplier check, the unit message shows the code unpadded ("12") and has wording
    // of its own; answering No leaves CNPJ null.
    QCOMPARE(env.messages.shown, QStringList{"Atenção, CNPJ já cadastrada no Código : 12"});
    QVERIFY(s->dados().value("CNPJ").isNull());
}

void TestRegistrySearch::budgetUnitNeedsACompleteCnpj() {
    RegistryEnv env;
    addResponsible(env, 1, "ANA");
    auto s = openScreen<TFrm_Unidades>();
    // The state combo lists six entries, from AL first to RJ last.
    QCOMPARE(comboBox(*s, "C13")->count(), 6);
    QCOMPARE(comboBox(*s, "C13")->itemText(0), QString("AL"));
    QCOMPARE(comboBox(*s, "C13")->itemText(5), QString("RJ"));
    click(*s, "Botao_Novo");
    typeInto(*s, "C1J", "SAÚDE");
    typeInto(*s, "C11J", "1");
    // The unit has a name and responsible 1 but no CNPJ, so the save stops, puts the focus on C30J
    // and stays in insert.
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{"Atenção, procedimento cancelado! Informe CNPJ."});
    QVERIFY(s->control("C30J")->hasFocus());
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);

    // Half a CNPJ is refused on leaving and on saving, and the box keeps the focus.
    env.messages.clear();
    // Eight digits are refused both on Tab and on Save. The box keeps its focus and its text while
    // the column stays null, so the next six digits complete the same CNPJ and the save then
    // stores it with responsible 1.
    typeIntoFocus("11222333");
    QTest::keyClick(s->control("C30J"), Qt::Key_Tab);
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown,
             QStringList{"Atenção, preencha o campo \"CNPJ\" por completo ou deixe-o vazio!"});
    QVERIFY(s->control("C30J")->hasFocus());
    QVERIFY(s->dados().value("CNPJ").isNull());
    env.messages.clear();
    typeIntoFocus("000181");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.count("UNIDADES", "CNPJ = '11.222.333/0001-81' AND IDRESPONSAVEL = 1"), 1);
}

// Keys 1 to 5 are given in the loop order. The grid starts in key order, so the current row is key
// 1, shown upper-cased as MARIA.
void TestRegistrySearch::searchFindsTheNearestRow() {
    RegistryEnv env;
    int key = 0;
    for (const char* name : {"maria", "JOANA", "ANA", "JORGE", "Pedro"})
        addResponsible(env, ++key, name);
    auto s = openScreen<TFrm_Responsaveis>();
    auto& search = showSearch(*s);
    QCOMPARE(search.label()->text(), QString("Valor"));
    QVERIFY(!search.box()->isVisible() && !search.label()->isVisible());
    QCOMPARE(search.grid()->columnColour(0), registry::readOnlyColour);
    QCOMPARE(s->module().pesquisa().recordCount(), 5);
    QCOMPARE(current(*s, "RESPONSAVEL"), QString("MARIA")); // names read upper-cased
    QCOMPARE(current(*s, "IDRESPONSAVEL"), QString("000001"));

    const int name = columnOf(search, "Responsável");
    // Clicking the name title sorts the rows by name (ANA, JOANA, JORGE, MARIA, PEDRO), shows the
    // box with its label above it, and colours the column. The current row stays MARIA, now at
    // record 3.
    emit search.grid()->titleClicked(name);
    QCOMPARE(search.label()->text(), QString("Informe Responsável"));
    QVERIFY(search.box()->isVisible() && search.box()->hasFocus());
    QVERIFY(search.label()->geometry().bottom() < search.box()->geometry().top());
    QCOMPARE(search.grid()->columnColour(name), registry::searchColumnColour);
    QCOMPARE(search.grid()->columnColour(0), registry::readOnlyColour);
    QCOMPARE(current(*s, "RESPONSAVEL"), QString("MARIA")); // sorted; the row stays current
    QCOMPARE(s->module().pesquisa().recNo(), 3);

    // Typed letters are upper-cased in the box, and each change moves to the first name starting
    // with the text: JO finds JOANA, then JOR finds JORGE.
    QTest::keyClicks(search.box(), "jo");
    QCOMPARE(search.box()->text(), QString("JO"));
    QCOMPARE(current(*s, "RESPONSAVEL"), QString("JOANA"));
    QTest::keyClicks(search.box(), "R");
    QCOMPARE(current(*s, "RESPONSAVEL"), QString("JORGE"));
    // No name starts with JP, so the search lands on the first name after it in order, MARIA; an
    // empty box goes back to the first row, ANA.
    search.box()->setText("JP"); // none starts with it: the next name after it
    QCOMPARE(current(*s, "RESPONSAVEL"), QString("MARIA"));
    search.box()->clear();
    QCOMPARE(current(*s, "RESPONSAVEL"), QString("ANA"));
    QVERIFY(env.messages.shown.isEmpty());

    // Leaving the tab and coming back keeps the list as it is.
    s->tabs()->setCurrentIndex(0);
    showSearch(*s);
    QCOMPARE(search.label()->text(), QString("Informe Responsável"));

    // Down goes from the box to the grid; Enter there opens the current row.
    search.box()->setFocus();
    search.box()->setText("JOR");
    // Down moves the focus from the box to the grid, and Return there opens the current row,
    // JORGE, on tab 0.
    QTest::keyClick(search.box(), Qt::Key_Down);
    QVERIFY(search.grid()->hasFocus());
    QTest::keyClick(search.grid(), Qt::Key_Return);
    QCOMPARE(s->tabs()->currentIndex(), 0);
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("JORGE"));
}

void TestRegistrySearch::searchByCpfAndBadValues() {
    RegistryEnv env;
    // CPFs are inserted out of order to test the nearest-row rule, with CNPJs 10 to 13 before the
    // first dot.
    const QStringList cpfs = {"999.000.000-00", "123.456.789-09", "122.999.999-99",
                              "124.000.000-00"};
    for (int i = 0; i < cpfs.size(); ++i)
        env.other().execute(
            "INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CPF, CNPJ) VALUES (?, ?, ?, ?)",
            {i + 1, QString("F%1").arg(i + 1), cpfs[i], QString("%1.222.333/0001-81").arg(10 + i)});
    auto s = openScreen<TFrm_Fornecedores>();
    auto& search = showSearch(*s);
    QCOMPARE(search.grid()->datasetModel()->titleOf(2), QString("CPF"));
    emit search.grid()->titleClicked(2);
    // "123" finds 123.456.789-09. No CPF starts with 1235, so the next one in order,
    // 124.000.000-00, becomes current; 122.999.999-99 is skipped because it sorts before.
    search.box()->setText("123");
    QCOMPARE(current(*s, "CPF"), QString("123.456.789-09"));
    search.box()->setText("1235");
    QCOMPARE(current(*s, "CPF"), QString("124.000.000-00"));
    emit search.grid()->titleClicked(3);
    search.box()->setText("12");
    QCOMPARE(current(*s, "CNPJ"), QString("12.222.333/0001-81"));

    // Letters in the key column do not convert.
    emit search.grid()->titleClicked(0);
    search.box()->setText("3");
    QCOMPARE(current(*s, "IDFORNECEDOR"), QString("000003"));
    search.box()->setText("A");
    QCOMPARE(env.messages.shown,
             QStringList{"Tipo de Informação incompatível com campo selecionado"});
    QVERIFY(search.box()->text().isEmpty());
    QCOMPARE(current(*s, "IDFORNECEDOR"), QString("000001"));
}

void TestRegistrySearch::alphanumericCnpjIsStoredAndFound() {
    RegistryEnv env;
    env.other().execute("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CNPJ) "
                        "VALUES (1, 'COMPANHIA DE ÁGUAS E ESGOTOS DO ESTADO DE ALAGOAS', "
                        "'12.999.999/0001-00')");
    auto s = openScreen<TFrm_Fornecedores>();
    click(*s, "Botao_Novo");
    typeInto(*s, "C1J", "NOVA EMPRESA");
    // A lower-case alphanumeric CNPJ is stored upper-cased and masked. The box must be wide enough
    // to show the whole masked text with 8 pixels to spare.
    typeInto(*s, "C4", "12abc34501de35");
    QLineEdit* box = lineEdit(*s, "C4");
    QVERIFY(box->fontMetrics().horizontalAdvance(box->displayText()) < box->width() - 8);
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.count("FORNECEDORES", "CNPJ = '12.ABC.345/01DE-35'"), 1);

    auto& search = showSearch(*s);
    emit search.grid()->titleClicked(columnOf(search, "CNPJ"));
    // Typing the CNPJ without punctuation in the search box still finds the new supplier.
    QTest::keyClicks(search.box(), "12ABC34501DE35");
    QCOMPARE(current(*s, "FORNECEDOR"), QString("NOVA EMPRESA"));

    // The columns hold their texts whole, none stretched, each one widened at will.
    auto* grid = search.grid();
    QVERIFY(!grid->horizontalHeader()->stretchLastSection());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(c), QHeaderView::Interactive);
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            QVERIFY2(grid->fontMetrics().horizontalAdvance(text) < grid->columnWidth(c) - 8,
                     qPrintable(text));
        }
    }
}

void TestRegistrySearch::typingLandsInTheFocusedMaskedBox() {
    RegistryEnv env;
    env.other().execute("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CPF) "
                        "VALUES (1, 'COM CPF', '123.456.789-09')");
    env.other().execute("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR) VALUES (2, 'SEM')");
    auto s = openScreen<TFrm_Fornecedores>();
    // "&Novo" puts the focus on the CPF box: the digits typed there are the CPF.
    click(*s, "Botao_Novo");
    QVERIFY(s->control("C10J")->hasFocus());
    typeIntoFocus("52998224725");
    QCOMPARE(lineEdit(*s, "C10J")->text(), QString("529.982.247-25"));
    typeInto(*s, "C1J", "NOVO");
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.count("FORNECEDORES", "FORNECEDOR = 'NOVO' AND CPF = '529.982.247-25'"), 1);

    // "&Alterar" on a supplier without a CPF, and after a check emptied the box.
    s->openRecord(db::Value(2));
    click(*s, "Botao_Alterar");
    QVERIFY(s->control("C10J")->hasFocus());
    typeIntoFocus("52998224724");
    QTest::keyClick(s->control("C10J"), Qt::Key_Tab);
    QCOMPARE(env.messages.shown, QStringList{"CPF incorreto!"});
    // A click in the middle of the emptied box still types from its first place.
    QWidget* cpf = s->control("C10J");
    // The click lands mid-box on the empty mask, yet the eleven digits typed next fill it from the
    // start, giving 111.444.777-35 on save.
    QTest::mouseClick(cpf, Qt::LeftButton, {}, QPoint(cpf->width() / 2, cpf->height() / 2));
    typeIntoFocus("11144477735");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.count("FORNECEDORES", "IDFORNECEDOR = 2 AND CPF = '111.444.777-35'"), 1);
}

void TestRegistrySearch::refusedAtTheBox_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("half a funding-source code")
        << "TFrm_Recursos" << "K1" << "12"
        << "Atenção, preencha o campo \"Código\" por completo ou deixe-o vazio!";
    QTest::newRow("useful life beyond an integer")
        << "TFrm_GrupoBM" << "C2" << "99999999999"
        << "Atenção, o campo \"Vida Útil - Anos\" aceita no máximo 2.147.483.647!";
    QTest::newRow("omega") << "TFrm_GrupoBM" << "C1J" << "Ω"
                           << "Atenção, o caractere \"Ω\" não pode ser gravado no campo "
                              "\"Grupo de Bens Móveis\"!";
    QTest::newRow("emoji") << "TFrm_GrupoBM" << "C1J" << "\U0001F600"
                           << "Atenção, o caractere \"\U0001F600\" não pode ser gravado no "
                              "campo \"Grupo de Bens Móveis\"!";
    QTest::newRow("emoji in a memo") << "TFrm_Fornecedores" << "C100J" << "\U0001F600"
                                     << "Atenção, o caractere \"\U0001F600\" não pode ser "
                                        "gravado no campo \"Observação\"!";
    QTest::newRow("password euro") << "TFrm_Usuarios" << "C3J" << "€"
                                   << "Atenção, o caractere \"€\" não é permitido na senha!";
    QTest::newRow("password brace") << "TFrm_Usuarios" << "C3J" << "{"
                                    << "Atenção, o caractere \"{\" não é permitido na senha!";
}

// The column value is taken before typing, so the test can prove the refused text never reached
// the record.
void TestRegistrySearch::refusedAtTheBox() {
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    RegistryEnv env;
    std::unique_ptr<RegistryScreen> s;
    if (screen == "TFrm_Recursos")
        s = openScreen<TFrm_Recursos>();
    else if (screen == "TFrm_GrupoBM")
        s = openScreen<TFrm_GrupoBM>();
    else if (screen == "TFrm_Fornecedores")
        s = openScreen<TFrm_Fornecedores>();
    else
        s = openScreen<TFrm_Usuarios>();
    click(*s, "Botao_Novo");
    const QString column = s->declaration().findField(control)->column;
    const db::Value before = s->dados().value(column);
    typeInto(*s, control, typed);
    // The save may add messages of its own for other empty fields, so only the first message, the
    // refusal, is compared.
    click(*s, "Botao_Salvar"); // then stops at a field still empty, or at this one
    QCOMPARE(env.messages.shown.value(0), message);
    QCOMPARE(s->dados().value(column), before);
    QCOMPARE(s->dados().state(), db::Dataset::State::Insert);

    // "&Cancelar" still abandons the record, refused text and all.
    env.messages.clear();
    // Cancel leaves insert without any message, even with refused text still in the box.
    click(*s, "Botao_Cancelar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(s->dados().state(), db::Dataset::State::Browse);
}

void TestRegistrySearch::searchOpensARowAndReloads() {
    RegistryEnv env;
    for (int k = 1; k <= 3; ++k)
        addResponsible(env, k, QString("PESSOA %1").arg(k));
    auto s = openScreen<TFrm_Responsaveis>();
    auto& search = showSearch(*s);
    emit search.grid()->titleClicked(1);
    QTest::keyClicks(search.box(), "PESSOA 3");
    // Return in the search box opens the current row. The code goes to search slot 0 and the name
    // to slot 1, while slot 3 stays empty.
    QTest::keyClick(search.box(), Qt::Key_Return);
    QCOMPARE(s->tabs()->currentIndex(), 0);
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("000003"));
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("PESSOA 3"));
    QCOMPARE(session().searchSlots[0], QString("000003"));
    QCOMPARE(session().searchSlots[1], QString("PESSOA 3"));
    QVERIFY(session().searchSlots[3].isEmpty());
    QCOMPARE(s->dados().state(), db::Dataset::State::Browse);
    QVERIFY(s->button("Botao_Alterar")->isEnabled());

    // A record saved afterwards appears only after "Clique aqui!".
    click(*s, "Botao_Novo");
    typeInto(*s, "C1J", "NOVA");
    typeInto(*s, "C8J", "RUA");
    typeInto(*s, "C12J", "1");
    click(*s, "Botao_Salvar");
    // The saved record is not in the search list until "Clique aqui!" reloads it. The reload also
    // clears the search column, hides the box, restores the "Valor" label and returns to key order
    // with 000001 current.
    showSearch(*s);
    QCOMPARE(s->module().pesquisa().recordCount(), 3);
    auto* link = s->findChild<QLabel*>("Clique1");
    QCOMPARE(link->text(), QString("Clique aqui!"));
    QCOMPARE(s->findChild<QLabel*>("Label3")->text(), QString("Atualizar"));
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(s->module().pesquisa().recordCount(), 4);
    QCOMPARE(search.label()->text(), QString("Valor"));
    QVERIFY(!search.box()->isVisible());
    QCOMPARE(search.grid()->searchColumn(), -1);
    QCOMPARE(current(*s, "IDRESPONSAVEL"), QString("000001")); // back in key order

    // Double click on a row opens it as well.
    s->module().pesquisa().setRecNo(1);
    emit search.grid()->rowOpened();
    QCOMPARE(lineEdit(*s, "C1J")->text(), QString("PESSOA 2"));
}

void TestRegistrySearch::lookupPairFollowsCodeAndName() {
    RegistryEnv env;
    addResponsible(env, 3, "ZULMIRA");
    addResponsible(env, 7, "BETO");
    auto s = openScreen<TFrm_Departamentos>();
    // The names combo is sorted by name, so BETO (key 7) comes before ZULMIRA (key 3).
    auto* names = comboBox(*s, "C91J");
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(0), QString("BETO")); // sorted by name
    click(*s, "Botao_Novo");
    // The typed code is padded to six digits and picks the matching name. Choosing a name writes
    // its key back to the box and the column, and moves the lookup dataset's current row.
    typeInto(*s, "C11J", "3");
    QCOMPARE(lineEdit(*s, "C11J")->text(), QString("000003"));
    QCOMPARE(names->currentText(), QString("ZULMIRA"));
    choose(names, "BETO");
    QCOMPARE(lineEdit(*s, "C11J")->text(), QString("000007"));
    QCOMPARE(s->dados().value("IDRESPONSAVEL").toInt(), 7);
    QCOMPARE(s->module().lookup("cdsResponsaveis")->displayText("RESPONSAVEL"), QString("BETO"));

    // A code with no row: the name list shows nothing and the save stops there.
    typeInto(*s, "C11J", "999");
    QVERIFY(names->currentText().isEmpty());
    typeInto(*s, "C1J", "ALMOXARIFADO");
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{kRequired});
    QVERIFY(names->hasFocus());
    click(*s, "Botao_Cancelar");
    QVERIFY(!names->isEnabled());
}

void TestRegistrySearch::pickerInBrowseAsksNothing() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Departamentos>();
    QCOMPARE(s->button("Botao_Alt1")->text(), QString("Alt+&1"));
    RegistryScreen* opened = nullptr;
    // The handler runs when the picker opens as a dialog. While open, TFrm_Unidades is the live
    // screen for that name, with the department screen as its parent; the handler closes it at
    // once.
    env.host.then([&](QDialog& d) {
        opened = static_cast<RegistryScreen*>(&d);
        QCOMPARE(RegistryScreen::liveScreen("TFrm_Unidades"), opened);
        QCOMPARE(opened->parentWidget(), s.get());
        opened->button("Botao_Fechar")->click();
    });
    QCOMPARE(s->button("Botao_Alt1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_1));
    s->button("Botao_Alt1")->click();
    // Closing in browse, with nothing added, asks no question, and no TFrm_Unidades screen stays
    // live afterwards.
    QCOMPARE(env.host.opened, QStringList{"TFrm_Unidades"});
    QVERIFY(env.messages.asked.isEmpty());
    QVERIFY(!RegistryScreen::liveScreen("TFrm_Unidades"));
}

void TestRegistrySearch::pickersChainAndCopyTheKey() {
    RegistryEnv env;
    addResponsible(env, 1, "ANA");
    env.other().execute("INSERT INTO UNIDADES (IDUNIDADE, UNIDADE) VALUES (1, 'ANTIGA')");
    auto s = openScreen<TFrm_Departamentos>();
    click(*s, "Botao_Novo");
    typeInto(*s, "C1J", "COMPRAS");

    // Departamentos → new budget unit → new responsible person, each taken back with Yes.
    env.host.then([&](QDialog& d) {
        auto& unit = static_cast<RegistryScreen&>(d);
        activate(&unit);
        click(unit, "Botao_Novo");
        typeInto(unit, "C1J", "EDUCAÇÃO");
        typeInto(unit, "C30J", "11222333000181");
        unit.button("Botao_Alt1")->click();
        QCOMPARE(unit.dados().value("IDRESPONSAVEL").toInt(), 2);
        QCOMPARE(comboBox(unit, "C91J")->currentText(), QString("BRUNO"));
        click(unit, "Botao_Salvar");
        unit.button("Botao_Fechar")->click();
    });
    env.host.then([&](QDialog& d) {
        auto& person = static_cast<RegistryScreen&>(d);
        activate(&person);
        click(person, "Botao_Novo");
        typeInto(person, "C1J", "BRUNO");
        typeInto(person, "C8J", "RUA C");
        typeInto(person, "C12J", "77");
        click(person, "Botao_Salvar");
        person.button("Botao_Fechar")->click();
    });
    // Two Yes answers are queued, one for each picker that closes: the responsible screen inside
    // the unit screen, then the unit screen.
    env.messages.answer(true);
    env.messages.answer(true);
    s->button("Botao_Alt1")->click();
    QCOMPARE(env.host.opened, (QStringList{"TFrm_Unidades", "TFrm_Responsaveis"}));
    QCOMPARE(env.messages.asked, (QStringList{kUse, kUse}));
    QCOMPARE(env.messages.defaults, (QList<bool>{true, true}));
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(s->dados().value("IDUNIDADE").toInt(), 2);
    // The department shows the unit code padded to three digits. Only the units combo is reloaded
    // to two entries; the responsibles combo still has one entry, although BRUNO was added.
    QCOMPARE(lineEdit(*s, "C10J")->text(), QString("002"));
    QCOMPARE(comboBox(*s, "C90J")->currentText(), QString("EDUCAÇÃO"));
    QCOMPARE(comboBox(*s, "C90J")->count(), 2);
    QCOMPARE(comboBox(*s, "C91J")->count(), 1); // only the picker's own list is reloaded
    QCOMPARE(env.count("UNIDADES", "IDUNIDADE = 2 AND IDRESPONSAVEL = 2"), 1);

    // No keeps the column as it was; cancelling the department keeps the unit saved.
    env.host.then(
        [](QDialog& d) { static_cast<RegistryScreen&>(d).button("Botao_Fechar")->click(); });
    // This time the picker is closed without saving, and No leaves IDUNIDADE at 2. Cancelling the
    // department does not remove unit 2, which its own screen already saved.
    env.messages.answer(false);
    s->button("Botao_Alt1")->click();
    QCOMPARE(s->dados().value("IDUNIDADE").toInt(), 2);
    click(*s, "Botao_Cancelar");
    QCOMPARE(env.count("UNIDADES"), 2);
}

QTEST_MAIN(TestRegistrySearch)
#include "test_registry_search.moc"

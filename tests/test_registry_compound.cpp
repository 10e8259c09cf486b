// The compound search of the users screen, and its value rules for other column kinds.
#include "registry/compound_search.h"
#include "registry/db_grid.h"
#include "registry/screens.h"
#include "tests/test_registry_support.h"

#include <QLabel>
#include <QListWidget>

using registry::CompoundSearch;
using registry::RegistryScreen;

namespace {

// Expected whole text of the message when the assembled statement cannot run;
// brokenStatementsAreReported compares the recorded messages against a list holding only this
// text.
const QString kInvalid = "Atenção, consulta inválida";

// Makes the compound tab current by its object name and returns it. The tab change itself matters:
// showing the tab sets the default choices or clears the conditions, as
// showingTheTabResetsUnlessEOrEqual checks.
CompoundSearch& showCompound(RegistryScreen& s) {
    auto* c = s.findChild<CompoundSearch*>("TabPesquisaC");
    s.tabs()->setCurrentWidget(c);
    return *c;
}

// Adds three users beside the one the environment already holds (code 0001, ADMINISTRADOR), so an
// unfiltered search finds four rows. A quote and accented letters are in the names for the quoting
// and case rows of everyOperationOnTextColumns.
void addUsers(RegistryEnv& env) {
    const char* names[][2] = {{"0002", "ANA MARIA"}, {"0003", "JOÃO D'ÁVILA"}, {"0004", "MARIANA"}};
    for (auto& n : names)
        env.other().execute("INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES (?, ?)",
                            {QString(n[0]), QString::fromUtf8(n[1])});
}

// Sets logic, column, operation and value in that order, then adds the condition. The value must
// come after the column because choosing a column empties the value box (see the end of
// conditionsReadAsSentencesAndSql).
void condition(CompoundSearch& c, const QString& logic, const QString& column,
               const QString& operation, const QString& value) {
    c.logic()->setCurrentText(logic);
    c.column()->setCurrentText(column);
    c.operation()->setCurrentText(operation);
    c.value()->setText(value);
    c.addCondition();
}

// Reads the first column of each result row and sorts the codes, so the comparisons do not depend
// on the order the statement returns its rows.
QStringList codesFound(CompoundSearch& c) {
    QStringList codes;
    db::Dataset& r = c.result();
    for (int p = 0; p < r.recordCount(); ++p)
        codes.append(r.value(p, 0).toText());
    codes.sort();
    return codes;
}

// Keeps the list's own order, unlike codesFound, because the position of each condition line is
// part of what is checked.
QStringList lines(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// Each test builds its own RegistryEnv, so inserted rows and recorded messages do not carry over
// between tests; initTestCase sets up the profile once.
class TestRegistryCompound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpProfile(); }
    void showingTheTabResetsUnlessEOrEqual();
    void validationsInOrder();
    void conditionsReadAsSentencesAndSql();
    void everyOperationOnTextColumns_data();
    void everyOperationOnTextColumns();
    void brokenStatementsAreReported();
    void removingConditions();
    void resultOpensAUser();
    void valueRulesByColumnPrefix();
};

// Conditions survive leaving and coming back only while the choosers still read "E" or "Igual a".
// "OU" with "Maior ou igual a" clears them; "E" with "Contendo" keeps them. Before the first
// showing nothing is chosen (index -1).
void TestRegistryCompound::showingTheTabResetsUnlessEOrEqual() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Usuarios>();
    auto* c = s->findChild<CompoundSearch*>("TabPesquisaC");
    QCOMPARE(c->logic()->currentIndex(), -1);
    QCOMPARE(c->operation()->currentIndex(), -1);
    showCompound(*s);
    QCOMPARE(c->logic()->currentText(), QString("E"));
    QCOMPARE(c->operation()->currentText(), QString("Igual a"));
    QCOMPARE(c->operation()->count(), 8);
    QCOMPARE(c->column()->count(), 3);
    // The third column title is spaced letter by letter, and conditionsReadAsSentencesAndSql
    // chooses it by that exact text.
    QCOMPARE(c->column()->itemText(2), QString("C P F "));
    QCOMPARE(c->column()->currentText(), QString("Código"));

    condition(*c, "OU", "Usuário", "Maior ou igual a", "A");
    QCOMPARE(c->descriptions()->count(), 1);
    s->tabs()->setCurrentIndex(0);
    showCompound(*s);
    QCOMPARE(c->descriptions()->count(), 0); // neither "E" nor "Igual a": reset
    QCOMPARE(c->logic()->currentText(), QString("E"));

    condition(*c, "E", "Usuário", "Contendo", "A");
    s->tabs()->setCurrentIndex(0);
    showCompound(*s);
    QCOMPARE(c->descriptions()->count(), 1); // kept
    c->execute();
    QVERIFY(c->result().isActive());
    // Clicking Label24 empties both lists and closes the result; Label23 next to it reads
    // "Atualizar".
    QTest::mouseClick(s->findChild<QLabel*>("Label24"), Qt::LeftButton);
    QCOMPARE(c->descriptions()->count(), 0);
    QCOMPARE(c->fragments()->count(), 0);
    QVERIFY(!c->result().isActive());
    QCOMPARE(s->findChild<QLabel*>("Label23")->text(), QString("Atualizar"));
}

// Each check shows its message only once the earlier ones pass. Before the tab is shown the column
// list is empty, so the test adds "Código" by hand to get past the column check.
void TestRegistryCompound::validationsInOrder() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Usuarios>();
    auto* c = s->findChild<CompoundSearch*>("TabPesquisaC");
    c->addCondition(); // before the tab was ever shown nothing is chosen
    QCOMPARE(env.messages.shown, QStringList{"Atenção, selecione lógica da consulta."});
    c->logic()->setCurrentIndex(0);
    c->addCondition();
    QCOMPARE(env.messages.shown.last(), QString("Atenção, selecione campo da consulta."));
    c->column()->addItem("Código");
    c->column()->setCurrentIndex(0);
    c->addCondition();
    QCOMPARE(env.messages.shown.last(), QString("Atenção, selecione operação da consulta."));
    c->operation()->setCurrentIndex(0);
    showCompound(*s); // "E" chosen: the tab keeps what it has
    c->addCondition();
    QCOMPARE(env.messages.shown.last(), QString("Atenção, selecione valor da consulta."));
    // A missing value moves the focus to the value box and adds no line.
    QVERIFY(c->value()->hasFocus());
    QCOMPARE(c->descriptions()->count(), 0);
}

void TestRegistryCompound::conditionsReadAsSentencesAndSql() {
    RegistryEnv env;
    addUsers(env);
    auto s = openScreen<TFrm_Usuarios>();
    auto& c = showCompound(*s);
    // Even with "OU" chosen, the first line reads ONDE and WHERE, because no earlier condition
    // exists to join.
    c.logic()->setCurrentText("OU"); // the first condition always starts with ONDE / WHERE
    c.column()->setCurrentText("Usuário");
    c.operation()->setCurrentText("Contendo");
    QTest::keyClicks(c.value(), "ana");
    QCOMPARE(c.valueShown()->text(), QString("ana"));
    // The typed value is echoed right-aligned in valueShown; the SQL value label and the fragment
    // list stay hidden, so only the sentence list is visible.
    QCOMPARE(c.valueShown()->alignment() & Qt::AlignRight, Qt::AlignRight);
    QVERIFY(!c.valueSql()->isVisible() && !c.fragments()->isVisible());
    c.addCondition();
    condition(c, "OU", "Código", "Igual a", "0001");
    QCOMPARE(lines(c.descriptions()),
             (QStringList{" ONDE  Usuário   contendo   ana ", " OU  Código   igual   0001 "}));
    // Text columns are compared upper-cased on both sides, so "ana" becomes UPPER(USUARIO) LIKE
    // '%ANA%'. Contains ANA gives 0002 (ANA MARIA) and 0004 (MARIANA), and OR code 0001 adds
    // ADMINISTRADOR.
    QCOMPARE(lines(c.fragments()), (QStringList{" WHERE  UPPER(USUARIO)   LIKE   '%ANA%' ",
                                                " OR  UPPER(IDUSUARIO)   =   '0001' "}));
    c.execute();
    QCOMPARE(codesFound(c), (QStringList{"0001", "0002", "0004"}));
    condition(c, "E", "Usuário", "Iniciando com", "ana");
    // The SQL now reads contains-ANA OR (code 0001 AND starts-with-ANA). ADMINISTRADOR does not
    // start with ANA, so 0001 drops out, while 0002 and 0004 still match the first term.
    QCOMPARE(c.fragments()->item(2)->text(), QString(" AND  UPPER(USUARIO)   LIKE   'ANA%' "));
    c.execute();
    QCOMPARE(codesFound(c), (QStringList{"0002", "0004"})); // AND binds before OR, as SQL reads it

    // Choosing another column empties the value and its labels.
    c.column()->setCurrentText("C P F ");
    QVERIFY(c.value()->text().isEmpty() && c.valueShown()->text().isEmpty());
}

// Each row names the operation, the value typed and the codes expected among ADMINISTRADOR, ANA
// MARIA, JOÃO D'ÁVILA and MARIANA. For example, "Menor ou igual a" ANA MARIA finds ADMINISTRADOR
// (D before N) and ANA MARIA itself, and "Menor que" ANA finds only ADMINISTRADOR. The two quote
// rows need the value quoted as data: "d'á" must match D'ÁVILA, and the last value must match no
// name and raise no message.
void TestRegistryCompound::everyOperationOnTextColumns_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("igual") << "Igual a"
                           << "ana maria" << QStringList{"0002"};
    QTest::newRow("maior ou igual") << "Maior ou igual a"
                                    << "MARIANA" << QStringList{"0004"};
    QTest::newRow("menor ou igual") << "Menor ou igual a"
                                    << "ANA MARIA" << QStringList{"0001", "0002"};
    QTest::newRow("maior") << "Maior que"
                           << "ANA MARIA" << QStringList{"0003", "0004"};
    QTest::newRow("menor") << "Menor que"
                           << "ANA" << QStringList{"0001"};
    QTest::newRow("iniciando") << "Iniciando com"
                               << "mar" << QStringList{"0004"};
    QTest::newRow("terminando") << "Terminando com"
                                << "maria" << QStringList{"0002"};
    QTest::newRow("contendo") << "Contendo"
                              << "ari" << QStringList{"0002", "0004"};
    QTest::newRow("aspa") << "Contendo"
                          << "d'á" << QStringList{"0003"};
    QTest::newRow("aspa igual") << "Igual a"
                                << "x' OR '1'='1" << QStringList{};
}

// Runs one "E" condition on Usuário for each data row and expects no message at all, which also
// covers the values holding quotes.
void TestRegistryCompound::everyOperationOnTextColumns() {
    QFETCH(QString, operation);
    QFETCH(QString, value);
    QFETCH(QStringList, found);
    RegistryEnv env;
    addUsers(env);
    auto s = openScreen<TFrm_Usuarios>();
    auto& c = showCompound(*s);
    condition(c, "E", "Usuário", operation, value);
    c.execute();
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(codesFound(c), found);
}

void TestRegistryCompound::brokenStatementsAreReported() {
    RegistryEnv env;
    addUsers(env);
    auto s = openScreen<TFrm_Usuarios>();
    auto& c = showCompound(*s);
    // With no condition the statement has no WHERE and returns all four users.
    c.execute(); // no condition: every user
    QCOMPARE(c.result().recordCount(), 4);
    condition(c, "E", "Usuário", "Contendo", "A");
    condition(c, "OU", "Código", "Igual a", "0003");
    c.descriptions()->setCurrentRow(0);
    c.removeCondition();
    // Removing the first line does not rewrite the connective of the line that moves up, so the
    // statement is left starting with OR and no WHERE.
    QCOMPARE(c.fragments()->item(0)->text().left(5), QString(" OR  "));
    c.execute();
    QCOMPARE(env.messages.shown, QStringList{kInvalid});
    QVERIFY(!c.result().isActive());
    // A failed run closes the result but leaves the conditions in place, so the user can remove or
    // correct the faulty line.
    QCOMPARE(c.descriptions()->count(), 1); // kept for correction
}

void TestRegistryCompound::removingConditions() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Usuarios>();
    auto& c = showCompound(*s);
    for (const char* v : {"A", "B", "C"})
        condition(c, "E", "Usuário", "Igual a", v);
    // With no row selected, removeCondition changes nothing.
    c.removeCondition(); // nothing selected
    QCOMPARE(c.descriptions()->count(), 3);
    c.descriptions()->setCurrentRow(1);
    c.removeCondition();
    // Removing row 1 drops the same row from both lists; the remaining lines keep their own
    // connectives, ONDE and E.
    QCOMPARE(lines(c.descriptions()).join('|'),
             QString(" ONDE  Usuário   igual   A | E  Usuário   igual   C "));
    QCOMPARE(c.fragments()->count(), 2);
    QVERIFY(c.fragments()->item(1)->text().contains("'C'"));
    c.removeAll();
    QCOMPARE(c.descriptions()->count(), 0);
    QCOMPARE(c.fragments()->count(), 0);
}

void TestRegistryCompound::resultOpensAUser() {
    RegistryEnv env;
    addUsers(env);
    auto s = openScreen<TFrm_Usuarios>();
    auto& c = showCompound(*s);
    c.execute();
    // Clicking title 1 gives that column the search colour, keeps column 0 in the read-only
    // colour, and sends the focus to the value box.
    emit c.grid()->titleClicked(1);
    QCOMPARE(c.grid()->columnColour(1), registry::searchColumnColour);
    QCOMPARE(c.grid()->columnColour(0), registry::readOnlyColour);
    QVERIFY(c.value()->hasFocus());
    QCOMPARE(c.result().value(0, 1).toText(), QString("ADMINISTRADOR"));
    // The test expects record 3 to be user 0004 (MARIANA). Opening it switches to tab 0, puts its
    // code in K1J, stores the name in search slot 1, and leaves the data in browse.
    c.result().setRecNo(3);
    emit c.grid()->rowOpened();
    QCOMPARE(s->tabs()->currentIndex(), 0);
    QCOMPARE(lineEdit(*s, "K1J")->text(), QString("0004"));
    QCOMPARE(session().searchSlots[1], QString("MARIANA"));
    QCOMPARE(s->dados().state(), db::Dataset::State::Browse);
}

// Compound searches built directly with a statement and column triples choose their value rules
// from the column name: N_ columns take two decimals, I_ columns take integers and D_ columns take
// dates. showTab must run first to fill the choosers.
void TestRegistryCompound::valueRulesByColumnPrefix() {
    RegistryEnv env;
    env.other().execute(
        "INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM, I_ANOS, N_RESIDUAL) VALUES (1, 'A', 5, 10.5)");
    env.other().execute(
        "INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM, I_ANOS, N_RESIDUAL) VALUES (2, 'B', 20, 1234.5)");
    auto s = openScreen<TFrm_GrupoBM>();
    CompoundSearch c(
        *s, "SELECT IDGRUPOBM, I_ANOS, N_RESIDUAL FROM GRUPOBM",
        {{"IDGRUPOBM", "Código", ""}, {"I_ANOS", "Anos", ""}, {"N_RESIDUAL", "Residual", ""}});
    c.showTab();
    c.column()->setCurrentText("Residual");
    // For a N_ column the letter is dropped. The value is shown as 1.234,50 (dot for thousands,
    // comma for decimals) and goes into the SQL with a point, 1234.50. Of the rows 10.5 and
    // 1234.5, only group 2 passes >= 1234.50.
    QTest::keyClicks(c.value(), "1x234,5");
    QCOMPARE(c.value()->text(), QString("1234,5")); // letters are swallowed
    QCOMPARE(c.valueShown()->text(), QString("1.234,50"));
    QCOMPARE(c.valueSql()->text(), QString("1234,50"));
    c.operation()->setCurrentText("Maior ou igual a");
    c.addCondition();
    QCOMPARE(c.fragments()->item(0)->text(), QString(" WHERE  N_RESIDUAL   >=   1234.50 "));
    c.execute();
    QCOMPARE(codesFound(c), QStringList{"2"});

    c.column()->setCurrentText("Anos");
    // The column change emptied the box, so "1,0" becomes 10 once the comma is dropped. Group 2
    // has 20 years and group 1 fails the residual condition, so the AND of both lines finds
    // nothing.
    QTest::keyClicks(c.value(), "1,0");
    QCOMPARE(c.value()->text(), QString("10")); // no comma for integers
    QCOMPARE(c.valueShown()->text(), QString("10"));
    c.operation()->setCurrentText("Menor que");
    c.addCondition();
    QCOMPARE(c.fragments()->item(1)->text(), QString(" AND  I_ANOS   <   10 "));
    QCOMPARE(c.descriptions()->item(1)->text(), QString(" E  Anos   menor que   10 "));
    c.execute();
    QCOMPARE(codesFound(c), QStringList());

    // Dates are typed as eight digits and go to the statement month first.
    auto p = openScreen<TFrm_Apolices>();
    CompoundSearch d(*p, "SELECT IDAPOLICE, D_INICIO FROM APOLICES",
                     {{"IDAPOLICE", "Código", ""}, {"D_INICIO", "Início", ""}});
    d.showTab();
    d.column()->setCurrentText("Início");
    // Eight digits 05032019 are shown day first as 05/03/2019 and sent month first as 03/05/2019.
    // A ninth digit makes the value invalid, shows the message and empties the box.
    QTest::keyClicks(d.value(), "05032019");
    QCOMPARE(d.valueShown()->text(), QString("05/03/2019"));
    QCOMPARE(d.valueSql()->text(), QString("03/05/2019"));
    QTest::keyClicks(d.value(), "1");
    QCOMPARE(env.messages.shown, QStringList{"Atenção, esse valor não é válido!"});
    QVERIFY(d.value()->text().isEmpty());
}

QTEST_MAIN(TestRegistryCompound)
#include "test_registry_compound.moc"

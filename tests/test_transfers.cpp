// Transfer authorizations on their registry screen, and the transfer terms asserted on the
// page model and on the exported text.
#include "core/commands.h"
#include "registry/db_grid.h"
#include "registry/simple_search.h"
#include "reports/export.h"
#include "reports/preview_dialog.h"
#include "tests/support/page_model.h"
#include "tests/test_registry_support.h"
#include "transfers/autorizacoes_transf.h"
#include "transfers/transfer_term.h"
#include "util/routines.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

using namespace rpt;
using transfers::TermKind;

namespace {

// These are compared verbatim with what the screen shows or asks, so any change to their wording
// breaks the comparisons below.
const QString kRequired = "Campo com preenchimento obrigatório!";
const QString kTyping = "Atenção, primeiro conclua a digitação.";
const QString kUseRecord = "Deseja usar registro incluido ou selecionado ?";

// Two departments, a responsible person and authorization 1, dated 05/03/2019, moving
// assets from the first department to the second.
void seedAuthorization(db::Connection& c) {
    c.execute(
        "INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'ALMOXARIFADO')");
    c.execute("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'SECRETARIA "
              "DE SAÚDE')");
    c.execute("INSERT INTO RESPONSAVEIS (IDRESPONSAVEL, RESPONSAVEL) VALUES (1, 'ANA MARIA')");
    // Codes 1 and 2 point at the two departments inserted above and responsible 1 at ANA MARIA;
    // the date is bound as a parameter rather than written into the SQL.
    c.execute("INSERT INTO AUTORIZACOES_TRANSF (I_AUTORIZACAO, IDDEPARTAMENTO_DE, "
              "IDDEPARTAMENTO_PARA, IDRESPONSAVEL, D_DATA) VALUES (1, 1, 2, 1, ?)",
              {QDate(2019, 3, 5)});
}

// An asset and its department-history row number `registro` under `authorization`.
void moveMovable(db::Connection& c, int asset, int registro, int authorization) {
    // The asset row is inserted only when absent, so one asset can take several history rows; its
    // tombamento is the asset number zero-padded to five digits, e.g. 12 gives "00012".
    if (c.queryRow("SELECT COUNT(*) FROM BENSMOVEIS WHERE IDBEMM = ?", {asset})[0].toInt() == 0)
        c.execute("INSERT INTO BENSMOVEIS (IDBEMM, BEM, TOMBAMENTO) VALUES (?, ?, ?)",
                  {asset, QString("BEM MÓVEL %1").arg(asset),
                   QString("%1").arg(asset, 5, 10, QChar('0'))});
    // Each history row goes to department 2 on the seed date, whatever authorization it is filed
    // under, so only `authorization` decides which term lists it.
    c.execute("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA, I_AUTORIZACAO) "
              "VALUES (?, ?, 2, ?, ?)",
              {asset, registro, QDate(2019, 3, 5), authorization});
}

// Builds the term report of `kind` with the given inputs, opens it on `c` for the authorization
// `number` and returns the generated page model.
Document term(db::Connection& c, TermKind kind, const QString& number,
              const transfers::TermInputs& inputs = transfers::termInputs()) {
    Report r = transfers::termReport(kind, inputs);
    r.open(c, number);
    return r.generate();
}

// The first text of each asset line: the row numbers, in print order.
QStringList lineNumbers(const Document& doc) {
    QStringList numbers;
    // value(0) yields an empty string for a band with no texts, so such a line shows up as ""
    // instead of failing.
    for (const BandSpan* b : bandsOf(doc, BandKind::SubDetail))
        numbers << textsOf(doc, *b).value(0);
    return numbers;
}

// The plain-text export is written into an in-memory buffer and read back as UTF-8, so the
// assertions search the same text a file export would hold.
QString textExport(const Document& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeText(doc, buffer);
    return QString::fromUtf8(buffer.data());
}

// Right-clicks the record page and chooses a command of the context menu.
void chooseFromContextMenu(TFrm_Autorizacoes_Transf& s, int item) {
    // The click point is 5 pixels in from the lower-left corner of the record tab, so it lands on
    // the page itself; the menu comes from termMenu(), and the click hits the centre of the action
    // at index `item` (0 and 1 are used below).
    QWidget* page = s.findChild<QWidget*>("TabCadastro");
    const QPoint at(5, page->height() - 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, page->mapToGlobal(at));
    QApplication::sendEvent(page, &click);
    QMenu* menu = s.termMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* action = menu->actions().at(item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

} // namespace

class TestTransfers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void numberingStartsAtOneAndFollowsTheHighest();
    void requiredFieldsAndUnknownCodes();
    void pickersFillTheirOwnReference();
    void searchListShowsTheJoinedNames();
    void termCommandsFromTheContextMenu();

    void termListsTheAssetsOfItsKind_data();
    void termListsTheAssetsOfItsKind();
    void termBodyFramesAndPlaceAndDate();
    void longTermContinuesWithoutTheHeadingRow();
    void deletedAuthorizationPrintsNothing();
    void commandLineWritesTheTerm();
};

// The transfer commands must be registered before findCommand() can return the screen's command in
// numberingStartsAtOneAndFollowsTheHighest.
void TestTransfers::initTestCase() {
    setUpProfile(); // the compiled one, as the command-line tool runs
    transfers::registerTransferCommands();
}

// Runs before every test; it restores the user fields that commandLineWritesTheTerm clears, and
// the terms' footers and "Exercício : 2019" depend on these values.
void TestTransfers::init() {
    session().userCode = "0001";
    session().userName = "ADMINISTRADOR";
    session().exerciseYear = "2019";
}

void TestTransfers::numberingStartsAtOneAndFollowsTheHighest() {
    RegistryEnv env;
    seedAuthorization(env.other());
    // Only the authorization goes, so department 1 and responsible 1 still resolve the codes typed
    // below.
    env.other().execute("DELETE FROM AUTORIZACOES_TRANSF");
    // Opened by its menu command, as the main window does.
    Command command = findCommand("TFrm_Autorizacoes_Transf");
    QVERIFY(command);
    // The callback is queued before command() runs and gets the dialog the command opens; the row
    // checks after command() rely on it having closed the screen.
    env.host.then([&](QDialog& d) {
        auto& s = static_cast<TFrm_Autorizacoes_Transf&>(d);
        activate(&s);
        QCOMPARE(s.windowTitle(), QString("Autorizações das Transferências"));
        QCOMPARE(s.module().objectName(), QString("TdmAutorizacoes_Transf"));
        QVERIFY(s.dados().isEmpty());
        for (int k = 1; k <= 2; ++k) {
            click(s, "Botao_Novo");
            // The key is six zero-padded digits, one above the highest stored: k = 1 shows
            // "000001", k = 2 shows "000002".
            QCOMPARE(lineEdit(s, "ddd")->text(), QString("%1").arg(k, 6, 10, QChar('0')));
            QVERIFY(s.control("C10J")->hasFocus());
            QCOMPARE(lineEdit(s, "C10J")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
            typeInto(s, "C10J", "05032019");
            typeInto(s, "C13J", "1");
            typeInto(s, "C14J", "1"); // the same department on both sides is accepted
            typeInto(s, "C11J", "1");
            click(s, "Botao_Salvar"); // "Histórico" may stay empty
            QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.shown.join('|')));
        }
        // Another workstation stores number 3 meanwhile: the next one saved is 4.
        click(s, "Botao_Novo");
        // The screen offers 000003, but after number 3 is stored elsewhere the saved record shows
        // 000004, so the number is taken again at save time.
        QCOMPARE(lineEdit(s, "ddd")->text(), QString("000003"));
        env.other().execute("INSERT INTO AUTORIZACOES_TRANSF (I_AUTORIZACAO) VALUES (3)");
        typeInto(s, "C13J", "2");
        typeInto(s, "C14J", "1");
        typeInto(s, "C11J", "1");
        click(s, "Botao_Salvar");
        QCOMPARE(lineEdit(s, "ddd")->text(), QString("000004"));
        s.button("Botao_Fechar")->click();
    });
    command();
    QCOMPARE(env.host.opened, QStringList{"TFrm_Autorizacoes_Transf"});
    const db::Row first = env.row("SELECT IDDEPARTAMENTO_DE, IDDEPARTAMENTO_PARA, IDRESPONSAVEL, "
                                  "D_DATA, DIGITADO FROM AUTORIZACOES_TRANSF WHERE "
                                  "I_AUTORIZACAO = 1");
    QCOMPARE(first[0].toInt(), 1);
    QCOMPARE(first[1].toInt(), 1);
    QCOMPARE(first[2].toInt(), 1);
    QCOMPARE(first[3].toDate(), QDate(2019, 3, 5));
    // DIGITADO is expected to hold a formatted CPF, a dash and the session's user name from
    // init(), not the user code "0001".
    QCOMPARE(first[4].toText(), QString("529.982.247-25 - ADMINISTRADOR"));
    QCOMPARE(env.count("AUTORIZACOES_TRANSF", "I_AUTORIZACAO = 2 AND IDDEPARTAMENTO_DE = 1"), 1);
    QCOMPARE(env.count("AUTORIZACOES_TRANSF", "I_AUTORIZACAO = 4 AND IDDEPARTAMENTO_DE = 2"), 1);
}

void TestTransfers::requiredFieldsAndUnknownCodes() {
    RegistryEnv env;
    seedAuthorization(env.other());
    auto s = openScreen<TFrm_Autorizacoes_Transf>();
    // The screen opens on seeded authorization 1; each combo shows the name looked up from its
    // stored code.
    QCOMPARE(lineEdit(*s, "ddd")->text(), QString("000001"));
    QString keyLabel;
    for (QLabel* label : s->findChildren<QLabel*>())
        if (label->buddy() == s->control("ddd")) keyLabel = label->text();
    QCOMPARE(keyLabel, QString("Autorização"));
    QCOMPARE(comboBox(*s, "C93J")->currentText(), QString("ALMOXARIFADO"));
    QCOMPARE(comboBox(*s, "C94J")->currentText(), QString("SECRETARIA DE SAÚDE"));
    QCOMPARE(comboBox(*s, "C91J")->currentText(), QString("ANA MARIA"));

    // The responsible person is checked first, then "Saída", then "Entrada".
    click(*s, "Botao_Novo");
    // Each save fills one more field: nothing typed leaves focus on C11J, then C11J filled moves
    // it to C13J, then C13J filled moves it to C14J; the date C10J needs no typing because it
    // starts as today.
    const struct {
        const char* typed; // into the control checked before
        const char* focused;
    } steps[] = {{nullptr, "C11J"}, {"C11J", "C13J"}, {"C13J", "C14J"}};
    for (const auto& step : steps) {
        if (step.typed) typeInto(*s, step.typed, "1");
        env.messages.clear();
        click(*s, "Botao_Salvar");
        QCOMPARE(env.messages.shown, QStringList{kRequired});
        QVERIFY2(s->control(step.focused)->hasFocus(), step.focused);
    }
    // A code that no department carries is stored as typed and shows no name.
    typeInto(*s, "C14J", "99");
    QVERIFY(comboBox(*s, "C94J")->currentText().isEmpty());
    env.messages.clear();
    click(*s, "Botao_Salvar");
    QCOMPARE(env.messages.shown, QStringList{kRequired}); // its list is still empty
    QVERIFY(s->control("C94J")->hasFocus());
    // Picking a name in the combo writes its code, 1, back into IDDEPARTAMENTO_PARA.
    choose(comboBox(*s, "C94J"), "ALMOXARIFADO");
    QCOMPARE(s->dados().value("IDDEPARTAMENTO_PARA").toInt(), 1);
    env.messages.clear();
    click(*s, "Botao_Salvar");
    QVERIFY(env.messages.shown.isEmpty());
    QCOMPARE(env.count("AUTORIZACOES_TRANSF", "I_AUTORIZACAO = 2 AND IDDEPARTAMENTO_PARA = 1"), 1);

    // Without its list checked, an unknown responsible is stored as typed.
    click(*s, "Botao_Alterar");
    // The record is not saved afterwards; only the blank combo is checked.
    typeInto(*s, "C11J", "77");
    QVERIFY(comboBox(*s, "C91J")->currentText().isEmpty());
}

void TestTransfers::pickersFillTheirOwnReference() {
    RegistryEnv env;
    seedAuthorization(env.other());
    env.other().execute("INSERT INTO UNIDADES (IDUNIDADE, UNIDADE) VALUES (1, 'SAÚDE')");
    auto s = openScreen<TFrm_Autorizacoes_Transf>();
    click(*s, "Botao_Alterar");
    // "Alt+&2": a new department is registered and offered for "Entrada" only.
    env.host.then([&](QDialog& d) {
        auto& dep = static_cast<registry::RegistryScreen&>(d);
        activate(&dep);
        click(dep, "Botao_Novo");
        typeInto(dep, "C1J", "GABINETE");
        typeInto(dep, "C11J", "1");
        typeInto(dep, "C10J", "1");
        click(dep, "Botao_Salvar");
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.shown.join('|')));
        dep.button("Botao_Fechar")->click();
    });
    // Answering yes to kUseRecord puts the new department, code 3 after the seeded 1 and 2, into
    // IDDEPARTAMENTO_PARA only; the "Saída" side keeps 1.
    env.messages.answer(true);
    QTest::mouseClick(s->button("Botao_Alt2"), Qt::LeftButton);
    QCOMPARE(env.host.opened, QStringList{"TFrm_Departamentos"});
    QCOMPARE(env.messages.asked, QStringList{kUseRecord});
    QCOMPARE(s->dados().value("IDDEPARTAMENTO_PARA").toInt(), 3);
    QCOMPARE(s->dados().value("IDDEPARTAMENTO_DE").toInt(), 1);
    QCOMPARE(comboBox(*s, "C94J")->currentText(), QString("GABINETE"));
    QCOMPARE(comboBox(*s, "C93J")->currentText(), QString("ALMOXARIFADO"));
    // The "Entrada" lookup is reloaded after the picker closes, so it now holds three departments.
    QCOMPARE(s->module().lookup("cdsDepartamentos_PARA")->recordCount(), 3);

    // "Alt+&3": the responsible-persons registry, for the responsible column.
    env.host.then([&](QDialog& d) { static_cast<registry::RegistryScreen&>(d).accept(); });
    // Answering no keeps the responsible already chosen, 1, even though the registry screen was
    // accepted.
    env.messages.answer(false);
    QTest::mouseClick(s->button("Botao_Alt3"), Qt::LeftButton);
    QCOMPARE(env.host.opened.last(), QString("TFrm_Responsaveis"));
    QCOMPARE(s->dados().value("IDRESPONSAVEL").toInt(), 1);
    click(*s, "Botao_Salvar");
    QCOMPARE(env.count("AUTORIZACOES_TRANSF", "IDDEPARTAMENTO_PARA = 3"), 1);
}

void TestTransfers::searchListShowsTheJoinedNames() {
    RegistryEnv env;
    seedAuthorization(env.other());
    // Authorization 7 names destination 99, which no department carries, to test the joined
    // column's empty case.
    env.other().execute("INSERT INTO AUTORIZACOES_TRANSF (I_AUTORIZACAO, IDDEPARTAMENTO_DE, "
                        "IDDEPARTAMENTO_PARA, IDRESPONSAVEL, D_DATA) VALUES (7, 2, 99, 1, ?)",
                        {QDate(2019, 4, 1)});
    auto s = openScreen<TFrm_Autorizacoes_Transf>();
    s->tabs()->setCurrentWidget(s->simpleSearch());
    db::Dataset& list = s->module().pesquisa();
    QCOMPARE(list.recordCount(), 2);
    QVERIFY(list.locate("I_AUTORIZACAO", 7));
    QCOMPARE(list.displayText("I_AUTORIZACAO"), QString("000007"));
    // The department code is displayed with three zero-padded digits, e.g. 2 gives "002".
    QCOMPARE(list.displayText("IDDEPARTAMENTO_DE"), QString("002"));
    QCOMPARE(list.value("DEPARTAMENTO_SAIDA").toText(), QString("SECRETARIA DE SAÚDE"));
    QVERIFY(list.value("DEPARTAMENTO_ENTRADA").isNull()); // code 99 names no department
    QCOMPARE(list.value("RESPONSAVEL").toText(), QString("ANA MARIA"));
    const QAbstractItemModel* grid = s->simpleSearch()->grid()->model();
    QCOMPARE(grid->headerData(3, Qt::Horizontal).toString(), QString("Departamento - Saída"));
    // Grid row 1 is the second record, authorization 7, so column 2 holds its "Saída" code "002",
    // aligned left.
    QCOMPARE(grid->data(grid->index(1, 2)).toString(), QString("002"));
    QVERIFY(grid->data(grid->index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() &
            Qt::AlignLeft);
}

void TestTransfers::termCommandsFromTheContextMenu() {
    RegistryEnv env;
    auto s = openScreen<TFrm_Autorizacoes_Transf>();
    // No authorization on screen: refused.
    chooseFromContextMenu(*s, 0);
    QCOMPARE(env.messages.shown.size(), 1);
    QVERIFY(env.messages.shown[0].contains("não há autorização"));
    QVERIFY(env.host.opened.isEmpty());

    seedAuthorization(env.other());
    moveMovable(env.other(), 1, 1, 1);
    s->openRecord(1);
    click(*s, "Botao_Alterar");
    env.messages.clear();
    chooseFromContextMenu(*s, 0);
    // While the record is being edited, the command is refused with kTyping, and the edit state is
    // left as it was.
    QCOMPARE(env.messages.shown, QStringList{kTyping});
    QVERIFY(env.host.opened.isEmpty());
    QVERIFY(s->dados().isEditing());
    click(*s, "Botao_Cancelar");

    QStringList printed;
    for (int item : {0, 1}) {
        // The callback finishes the preview's generation before reading it, then records its title
        // and its count of asset lines: one movable line and no immovable ones.
        env.host.then([&](QDialog& d) {
            auto& preview = static_cast<PreviewDialog&>(d);
            QVERIFY(preview.finishGeneration());
            printed << preview.windowTitle()
                    << QString::number(bandsOf(preview.document(), BandKind::SubDetail).size());
        });
        chooseFromContextMenu(*s, item);
    }
    QCOMPARE(env.host.opened, QStringList({"rpt::PreviewDialog", "rpt::PreviewDialog"}));
    QCOMPARE(printed, QStringList({transfers::termTitle(TermKind::Moveis), "1",
                                   transfers::termTitle(TermKind::Imoveis), "0"}));
}

void TestTransfers::termListsTheAssetsOfItsKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("numbers");
    // The movable term lists the three history rows of authorization 1 by row number; the
    // immovable one gets no line from these rows.
    QTest::newRow("móveis") << int(TermKind::Moveis) << QStringList{"000001", "000002", "000003"};
    QTest::newRow("imóveis") << int(TermKind::Imoveis) << QStringList{};
}

void TestTransfers::termListsTheAssetsOfItsKind() {
    QFETCH(int, kind);
    QFETCH(QStringList, numbers);
    SchemaDatabase file;
    db::Connection& c = file.connection();
    seedAuthorization(c);
    // Stored out of order: the term lists them by history row number.
    moveMovable(c, 10, 2, 1);
    moveMovable(c, 11, 3, 1);
    moveMovable(c, 12, 1, 1);
    moveMovable(c, 13, 1, 2); // another authorization
    const Document doc = term(c, TermKind(kind), "1");
    QCOMPARE(lineNumbers(doc), numbers);
    if (!numbers.isEmpty()) {
        const auto lines = bandsOf(doc, BandKind::SubDetail);
        QCOMPARE(textsOf(doc, *lines[0]), QStringList({"000001", "BEM MÓVEL 12", "00012"}));
        QCOMPARE(textsOf(doc, *lines[1]), QStringList({"000002", "BEM MÓVEL 10", "00010"}));
    }
    // Body and closing block print once either way.
    QCOMPARE(bandsOf(doc, BandKind::Detail).size(), 1);
    QCOMPARE(bandsOf(doc, BandKind::Summary).size(), 1);
}

void TestTransfers::termBodyFramesAndPlaceAndDate() {
    SchemaDatabase file;
    db::Connection& c = file.connection();
    seedAuthorization(c);
    // Authorization 2 names destination 98 and responsible 99, neither of which exists, and is
    // printed further down as the orphan case.
    c.execute("INSERT INTO AUTORIZACOES_TRANSF (I_AUTORIZACAO, IDDEPARTAMENTO_DE, "
              "IDDEPARTAMENTO_PARA, IDRESPONSAVEL, D_DATA) VALUES (2, 1, 98, 99, ?)",
              {QDate(2019, 3, 5)});
    const Document doc = term(c, TermKind::Moveis, "1");
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.orientation, QPageLayout::Portrait);
    QCOMPARE(doc.pageSize, QSizeF(210, 297));

    // The closing line is the profile's city with its state abbreviation in parentheses, followed
    // by the authorization date in words.
    const QString place = profile().city + " (" + profile().stateAbbreviation + ")";
    const QString text = textExport(doc);
    for (const QString& expected :
         {QString("T E R M O   D E   T R A NS F E R Ê N C I A   D E   B E N S"),
          QString("P A T R I M O N I A I S   E N T R E   U N I D A D E S"), QString("ATENÇÃO:"),
          QString("REGISTRO"), QString("ESPECIFICAÇÃO DO BEM"), QString("NÚMERO DO TOMBAMENTO"),
          QString("Recebi e conferi o material relacionado acima."),
          QString("ASSINATURA E CARIMBO DA AUTORIDADE RECEBEDORA"), profile().organizationName,
          QString("Exercício : 2019"), QString("0001 - ADMINISTRADOR"),
          place + ", 5 de março de 2019."})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QVERIFY(text.contains(QRegularExpression("DE :\\s+ALMOXARIFADO")));
    QVERIFY(text.contains(QRegularExpression("PARA :\\s+SECRETARIA DE SAÚDE")));
    QVERIFY(text.contains(QRegularExpression("TRANSFERÊNCIA AUTORIZADA POR :\\s+ANA MARIA")));

    // The body's frames: the notice, three rows of two boxes and the three heading boxes.
    const BandSpan& body = *bandsOf(doc, BandKind::Detail)[0];
    int frames = 0;
    // Counts the rectangles among the body band's items, which run from body.first for body.count
    // entries.
    for (quint32 i = body.first; i < body.first + body.count; ++i)
        frames += doc.items[i].kind == Primitive::Kind::Rect;
    QCOMPARE(frames, 1 + 6 + 3);

    // Codes that name no row print empty values.
    const Document orphan = term(c, TermKind::Moveis, "2");
    const QStringList bodyTexts = textsOf(orphan, *bandsOf(orphan, BandKind::Detail)[0]);
    const qsizetype de = bodyTexts.indexOf("DE :");
    // The unknown destination and responsible add no text, so "PARA :" follows "ALMOXARIFADO" and
    // the responsible label is followed straight by the heading "REGISTRO".
    QCOMPARE(bodyTexts.mid(de, 5), QStringList({"DE :", "ALMOXARIFADO", "PARA :",
                                                "TRANSFERÊNCIA AUTORIZADA POR :", "REGISTRO"}));
}

void TestTransfers::longTermContinuesWithoutTheHeadingRow() {
    SchemaDatabase file;
    db::Connection& c = file.connection();
    seedAuthorization(c);
    // Sixty lines fill more than one page: the body with its heading row prints on page 0 only,
    // while the page header and footer repeat on both pages.
    for (int k = 1; k <= 60; ++k)
        moveMovable(c, k, k, 1);
    const Document doc = term(c, TermKind::Moveis, "1");
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(bandsOf(doc, BandKind::SubDetail).size(), 60);
    QCOMPARE(bandsOf(doc, BandKind::Detail, 0).size(), 1);
    QCOMPARE(bandsOf(doc, BandKind::Detail, 1).size(), 0);
    QCOMPARE(doc.find("NÚMERO DO TOMBAMENTO").size(), 1);
    QCOMPARE(doc.find("NÚMERO DO TOMBAMENTO")[0].page, 0);
    for (int page = 0; page < 2; ++page) {
        QCOMPARE(bandsOf(doc, BandKind::PageHeader, page).size(), 1);
        const auto footer = bandsOf(doc, BandKind::PageFooter, page);
        QCOMPARE(footer.size(), 1);
        QCOMPARE(textsOf(doc, *footer[0]), QStringList{"0001 - ADMINISTRADOR"});
    }
    // The second page goes on under the page header, and the closing block follows the last
    // line.
    const auto second = bandsOf(doc, BandKind::SubDetail, 1);
    QVERIFY(!second.isEmpty());
    // The sum is computed in double and then narrowed to float before the comparison with the
    // band's float top.
    QCOMPARE(second[0]->top, float(10 + 29.9));
    const auto closing = bandsOf(doc, BandKind::Summary);
    QCOMPARE(closing.size(), 1);
    // The 0.01 margin absorbs float rounding when the closing block starts exactly at the bottom
    // of the last line.
    QVERIFY(closing[0]->top >= second.last()->top + second.last()->height - 0.01f);
    QCOMPARE(lineNumbers(doc).last(), QString("000060"));
}

void TestTransfers::deletedAuthorizationPrintsNothing() {
    RegistryEnv env;
    seedAuthorization(env.other());
    moveMovable(env.other(), 1, 1, 1);
    auto s = openScreen<TFrm_Autorizacoes_Transf>();
    env.messages.answer(true);
    click(*s, "Botao_Excluir");
    QCOMPARE(env.count("AUTORIZACOES_TRANSF"), 0);
    // Deleting the authorization leaves its history rows in place, still carrying number 1.
    QCOMPARE(env.count("DEPBM_IDA", "I_AUTORIZACAO = 1"), 1); // the rows keep the number

    // With the authorization row gone, the term generates no body and no asset lines, even though
    // history rows still point at it.
    const Document doc = term(env.other(), TermKind::Moveis, "1");
    QVERIFY(bandsOf(doc, BandKind::Detail).isEmpty());
    QVERIFY(bandsOf(doc, BandKind::SubDetail).isEmpty());
    QVERIFY(doc.find("BEM MÓVEL 1").isEmpty());
    // Asked for from a screen still showing it elsewhere: told, no preview.
    transfers::runTerm(TermKind::Moveis, "1");
    QVERIFY(env.host.opened.isEmpty());
    QCOMPARE(env.messages.shown.size(), 1);
    QVERIFY(env.messages.shown[0].contains("não existe"));
}

void TestTransfers::commandLineWritesTheTerm() {
    SchemaDatabase file;
    seedAuthorization(file.connection());
    moveMovable(file.connection(), 1, 1, 1);
    moveMovable(file.connection(), 2, 2, 1);
    QTemporaryDir out;
    // Runs the admin tool's "term" command with `args`, waits up to 120 seconds and returns its
    // exit code with its standard error as UTF-8.
    const auto admin = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(TESSARA_ADMIN), QStringList{"term"} + args);
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    // Without a logged-in user, as the tool runs.
    session().userCode.clear();
    session().userName.clear();
    const Document doc = term(file.connection(), TermKind::Moveis, "1");
    // The embedded engine holds the file for one process at a time.
    file.connection().close();
    // Each export the tool writes must match byte for byte what the in-process writer makes from
    // `doc`; the PDF is only checked for being non-empty.
    for (const auto& [suffix, writer] :
         {std::pair{QString("txt"), &writeText}, std::pair{QString("csv"), &writeCsv},
          std::pair{QString("html"), &writeHtml}}) {
        const QString path = out.filePath("termo." + suffix);
        const auto [code, errors] = admin({"moveis", "1", file.path(), path});
        QVERIFY2(code == 0, qPrintable(errors));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        writer(doc, expected);
        QCOMPARE(f.readAll(), expected.data());
    }
    const QString pdf = out.filePath("termo.pdf");
    QCOMPARE(admin({"imoveis", "1", file.path(), pdf}).first, 0);
    QVERIFY(QFile(pdf).size() > 0);

    const struct {
        QStringList args;
        const char* error;
    } refused[] = {
        {{"moveis", "5", file.path(), out.filePath("x.txt")}, "não há autorização"},
        {{"veiculos", "1", file.path(), out.filePath("x.txt")}, "moveis ou imoveis"},
        {{"moveis", "1", file.path(), out.filePath("x.doc")}, ".pdf, .txt, .csv ou .html"},
    };
    for (const auto& r : refused) {
        const auto [code, errors] = admin(r.args);
        QVERIFY(code != 0);
        QVERIFY2(errors.contains(QString::fromUtf8(r.error)), qPrintable(errors));
    }
    // No refused call may leave an output file behind.
    QVERIFY(!QFile::exists(out.filePath("x.txt")));
}

QTEST_MAIN(TestTransfers)
#include "test_transfers.moc"

// Asset listings, filter dialogs and look-up lists over a real schema, checked through the
// page model of the previewed report and through the headless export.
#include "core/commands.h"
#include "core/profile.h"
#include "core/session.h"
#include "db/dataset.h"
#include "db/principal.h"
#include "registry/db_grid.h"
#include "reports/catalogue.h"
#include "reports/filter_dialog.h"
#include "reports/lookup_list.h"
#include "reports/preview_dialog.h"
#include "reports/report.h"
#include "reports/report_commands.h"
#include "tests/support/schema_database.h"
#include "tests/support/scripted.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace rpt;

namespace {

// Matches a whole text item exactly, not a substring, scanning each page's item range in turn; a
// document with no pages gives false.
bool hasText(const Document& doc, const QString& text) {
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto [first, end] = doc.itemRange(p);
        for (quint32 i = first; i < end; ++i)
            if (doc.items[i].kind == Primitive::Kind::Text && doc.text(doc.items[i]) == text)
                return true;
    }
    return false;
}

// The first text of every band of a kind: the code of each printed asset.
QStringList firstTexts(const Document& doc, BandKind kind) {
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto [first, end] = doc.bandRange(p);
        for (quint32 b = first; b < end; ++b) {
            const BandSpan& band = doc.bands[b];
            // Bands of other kinds are skipped, so each entry in the result comes from one band of
            // the requested kind.
            if (band.kind != kind) continue;
            // A band owns the items from band.first up to band.first + band.count; the break below
            // keeps only the first text, so a band holding no text adds nothing to the list.
            for (quint32 i = band.first; i < band.first + band.count; ++i)
                if (doc.items[i].kind == Primitive::Kind::Text) {
                    texts << doc.text(doc.items[i]);
                    break;
                }
        }
    }
    return texts;
}

// The widget a user would type into: the focus of the active dialog.
QWidget* focusOf(QDialog& dialog) {
    dialog.activateWindow();
    // Returns nullptr when the dialog never becomes the active window, so callers must check
    // before typing into the result.
    if (!QTest::qWaitForWindowActive(&dialog)) return nullptr;
    return QApplication::focusWidget();
}

// In the look-up list the host opened: type into the focused search box, then Enter.
ScriptedHost::Action typeAndChoose(const QString& typed) {
    // The typed text is captured by value because the action runs later, when the scripted host
    // opens the next dialog.
    return [typed](QDialog& d) {
        QWidget* box = focusOf(d);
        QVERIFY(box);
        // Checks that focus starts in the search box so that plain key clicks reach it; the
        // reference dynamic_cast throws if the opened dialog is not a LookupList.
        QCOMPARE(box, static_cast<QWidget*>(dynamic_cast<LookupList&>(d).box()));
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

// The list is captured by reference, so it must outlive every dialog the host opens with this
// action.
ScriptedHost::Action keepPreview(QList<Document>& into) {
    return [&into](QDialog& d) {
        auto& preview = dynamic_cast<PreviewDialog&>(d);
        // Generation is finished before the document is copied, so every page is in the kept
        // document, not only the pages drawn so far.
        QVERIFY(preview.finishGeneration());
        into << preview.document();
        // Accepting closes the preview so the command that opened it can go on to its next step.
        d.accept();
    };
}

} // namespace

// Each test slot gets a fresh schema database from init and gives it up in cleanup; the report
// commands and profile are set once for the whole run.
class TestAssetReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyListingRunsOnTheSchema();
    void departmentDialogPreviewsTheSelectorsReport();
    void visualizarWithNothingChosenIsRefused();
    void lookupListSearchRules_data();
    void lookupListSearchRules();
    void authorizationListReturnsSixDigits();
    void currentDepartmentIsTheLatestByDate_data();
    void currentDepartmentIsTheLatestByDate();
    void withoutTagListsOnlyEmptyTags();
    void fullListingTotalsTheValues();
    void historyOfAnAssetWithoutHistory();
    void classificationListings();
    void headlessReportRefusesABadParameter();

private:
    // Returns an empty Document when no listing has the given number.
    Document generate(int number, const QString& parameter = {});
    void exec(const QString& sql) { m_db->connection().execute(sql); }
    void seedDepartments();

    // m_dm connects to the file m_db owns, so cleanup resets m_dm first.
    std::unique_ptr<SchemaDatabase> m_db;
    std::unique_ptr<TdmPrincipal> m_dm;
};

void TestAssetReports::initTestCase() {
    // Commands registered here are what findCommand looks up by form name in the tests below.
    setUpProfile(1);
    registerReportCommands();
}

void TestAssetReports::init() {
    m_db = std::make_unique<SchemaDatabase>();
    m_dm = std::make_unique<TdmPrincipal>();
    m_dm->QuillonConnection.open(m_db->path());
    // The global principal points at this test's connection until cleanup clears it; lookup is
    // reset so no choice from an earlier test leaks into this one.
    dmPrincipal = m_dm.get();
    session().lookup = LookupResult{};
}

void TestAssetReports::cleanup() {
    // Teardown runs in reverse of init: the global pointer goes first, then the principal's
    // connection, and only then the database file.
    dmPrincipal = nullptr;
    m_dm.reset();
    m_db.reset();
}

Document TestAssetReports::generate(int number, const QString& parameter) {
    // Builds the report with the listing's own title, opens it on the test database with the
    // parameter and generates every page without any dialog.
    const Listing* listing = findListing(number);
    if (!listing) return {};
    Report report = listingReport(*listing, listing->title);
    report.open(m_db->connection(), parameter);
    return report.generate();
}

// Departments 5 and 7 of unit 1, department 9 without a unit. Movable asset 1 moved from 5
// to 7, asset 2 has no history, asset 3 sits in 9; property 1 sits in 7.
void TestAssetReports::seedDepartments() {
    exec("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO, IDUNIDADE) VALUES "
         "(5, 'Secretaria de Saúde', 1)");
    exec("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO, IDUNIDADE) VALUES "
         "(7, 'Almoxarifado Central', 1)");
    exec("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (9, 'Garagem')");
    // Both %1 take the same id: asset 2 becomes 'BEM 2' with tag '01002'.
    for (int id : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO BENSMOVEIS (IDBEMM, BEM, TOMBAMENTO) VALUES "
                            "(%1, 'BEM %1', '0100%1')")
                 .arg(id));
    // Asset 1 has two records, February in department 5 and March in department 7, so its latest
    // department by date is 7.
    exec("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA) VALUES "
         "(1, 1, 5, '2019-02-01')");
    exec("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA) VALUES "
         "(1, 2, 7, '2019-03-01')");
    // Department 9 has no unit, so asset 3 can show in department listings but not in unit
    // listings.
    exec("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA) VALUES "
         "(3, 1, 9, '2019-03-01')");
    exec("INSERT INTO BENSIMOVEIS (IDBEMI, BEM, TOMBAMENTO) VALUES (1, 'ESCOLA', '02001')");
    exec("INSERT INTO DEPBI_IDA (IDBEMI, I_REGISTRO, IDDEPARTAMENTO, D_DATA) VALUES "
         "(1, 1, 7, '2019-03-01')");
}

// Each listing fits the printable width and prints its captions, on an empty register too;
// a menu item runs each one without a parameter, a filter dialog each one with.
void TestAssetReports::everyListingRunsOnTheSchema() {
    // The authorization listing is checked with the same rules as every asset listing.
    QList<const Listing*> all{&authorizationListing()};
    for (const Listing& l : assetListings())
        all << &l;
    for (const Listing* l : all) {
        // Width starts at the left margin and adds each column; the sum must stay within 277.
        double width = l->left;
        for (const Column& c : l->columns)
            width += c.width;
        QVERIFY2(width <= 277.0, qPrintable(l->formName()));
        // A listing whose SQL has the :UM placeholder takes a parameter, and only such listings
        // carry a filter.
        const bool filtered = l->sql.contains(QLatin1String(":UM"));
        QCOMPARE(filtered, !l->filter.isEmpty());
        // Filtered listings get "1", the rest nothing; even on an empty register each must give
        // one page with every caption and the total line.
        const Document doc = generate(l->number, filtered ? QStringLiteral("1") : QString());
        QCOMPARE(doc.pageCount(), 1);
        for (const Column& c : l->columns)
            QVERIFY2(hasText(doc, c.caption), qPrintable(c.caption));
        QVERIFY(hasText(doc, QStringLiteral("T O T A L")));
        // Only listings without a parameter are reachable directly by their form name; filtered
        // ones are run through a filter dialog.
        QCOMPARE(bool(findCommand(l->formName())), !filtered);
    }
    // Every filter spec needs its command and its look-up registered; a report number of 0 is
    // accepted, any other must name a known listing.
    for (const FilterSpec& member : filterSpecs()) {
        QVERIFY(findCommand(member.name));
        QVERIFY(findLookup(member.lookup));
        for (int number : member.reports)
            QVERIFY(number == 0 || findListing(number));
    }
}

void TestAssetReports::departmentDialogPreviewsTheSelectorsReport() {
    seedDepartments();
    ScriptedMessages messages;
    ScriptedHost host;
    QList<Document> previews;
    QStringList codes;
    const auto chooseAndView = [&](FilterDialog& dialog) {
        // The pick button opens the look-up list, which takes the next queued host action; view
        // then opens the preview, which takes the one after.
        QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
        codes << dialog.code()->text() + QStringLiteral(" ") + dialog.name()->text();
        QTest::mouseClick(dialog.viewButton(), Qt::LeftButton);
        QVERIFY(dialog.viewButton()->isEnabled()); // enabled again once the preview closed
    };
    // Movable side: department 7, then department 5 in the same dialog.
    host.then([&](QDialog& d) {
        // Host actions are used in the order dialogs open, so this filter dialog's action runs
        // first and the look-up and preview actions queued below run inside it.
        auto& dialog = dynamic_cast<FilterDialog&>(d);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Informe o Departamento"));
        chooseAndView(dialog);
        chooseAndView(dialog);
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    });
    host.then(typeAndChoose(QStringLiteral("ALMOX")));
    host.then(keepPreview(previews));
    host.then(typeAndChoose(QStringLiteral("SECRE")));
    host.then(keepPreview(previews));
    // Selector 2 gives the movable side and 1 the real-estate side, with the title that the
    // previews must print.
    session().reportSelector = 2;
    session().reportTitle = QStringLiteral("Relatório dos Bens Móveis por Departamento");
    findCommand(QStringLiteral("TFrm_PorDepartamento"))();

    // Real-estate side, the same choice.
    host.then([&](QDialog& d) {
        chooseAndView(dynamic_cast<FilterDialog&>(d));
        // Rejecting closes the filter dialog after one preview, ending this command.
        d.reject();
    });
    host.then(typeAndChoose(QStringLiteral("ALMOX")));
    host.then(keepPreview(previews));
    session().reportSelector = 1;
    session().reportTitle = QStringLiteral("Relatório dos Bens Imóveis por Departamento");
    findCommand(QStringLiteral("TFrm_PorDepartamento"))();

    QVERIFY(messages.shown.isEmpty());
    // Codes are shown padded to three digits and names in upper case.
    QCOMPARE(codes, (QStringList{"007 ALMOXARIFADO CENTRAL", "005 SECRETARIA DE SAÚDE",
                                 "007 ALMOXARIFADO CENTRAL"}));
    QCOMPARE(previews.size(), 3);
    QVERIFY(hasText(previews[0], QStringLiteral("Relatório dos Bens Móveis por Departamento")));
    QVERIFY(hasText(previews[0], QStringLiteral("Departamento : 007 - ALMOXARIFADO CENTRAL")));
    // Only asset 1's latest record is in department 7, so it is the one detail line.
    QCOMPARE(firstTexts(previews[0], BandKind::Detail), QStringList{"001"});
    QVERIFY(hasText(previews[1], QStringLiteral("Departamento : 005 - SECRETARIA DE SAÚDE")));
    // Even with no detail lines the report still prints its total line.
    QVERIFY(firstTexts(previews[1], BandKind::Detail).isEmpty()); // the asset moved on to 7
    QVERIFY(hasText(previews[1], QStringLiteral("T O T A L")));
    QVERIFY(hasText(previews[2], QStringLiteral("Relatório dos Bens Imóveis por Departamento")));
    QVERIFY(hasText(previews[2], QStringLiteral("Departamento : 007 - ALMOXARIFADO CENTRAL")));
    QVERIFY(hasText(previews[2], QStringLiteral("ESCOLA")));
}

void TestAssetReports::visualizarWithNothingChosenIsRefused() {
    exec("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CPF) VALUES "
         "(2, 'Bruno', '529.982.247-25')");
    ScriptedMessages messages;
    ScriptedHost host;
    QStringList boxes;
    host.then([&](QDialog& d) {
        auto& dialog = dynamic_cast<FilterDialog&>(d);
        // Viewing before any choice is refused with the message checked below, and no preview
        // opens.
        QTest::mouseClick(dialog.viewButton(), Qt::LeftButton);
        // A choice, then a list closed without one: the boxes keep the choice.
        QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
        // This second list is rejected by the third host action, so the boxes still hold the
        // choice made in the first list.
        QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
        boxes << dialog.code()->text() << dialog.name()->text() << dialog.cpf()->text();
        d.reject();
    });
    host.then(typeAndChoose(QStringLiteral("BR")));
    host.then([](QDialog& d) { d.reject(); });
    session().reportSelector = 1;
    findCommand(QStringLiteral("TFrm_PorFornecedor"))();
    // The single message comes from the refused view; closing a list without a choice shows none.
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral(
                 "Atenção, procedimento cancelado!\nInforme Fornecedor / Vendedor.")});
    // host.opened records the class name of each dialog in the order it opened.
    QCOMPARE(host.opened, (QStringList{"rpt::FilterDialog", "rpt::LookupList", "rpt::LookupList"}));
    // The chosen supplier's code comes back padded to six digits, the name in upper case and the
    // CPF as stored.
    QCOMPARE(boxes, (QStringList{"000002", "BRUNO", "529.982.247-25"}));
}

void TestAssetReports::lookupListSearchRules_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString mismatch =
        QStringLiteral("Tipo de Informação incompatível com campo selecionado");
    // Column -1 leaves the search on the column the list starts with; a non-empty message means
    // the typed text is refused.
    QTest::newRow("letters against the code")
        << "TFrm_PesquisaFornecedor" << 0 << "A" << QString() << mismatch;
    // Eleven bare digits typed on the CPF column fill its mask and find Bruno, code 000002.
    QTest::newRow("CPF digits into its mask") << "TFrm_PesquisaFornecedor" << 2 << "52998224725"
                                              << "000002" << QString();
    // Typed without the accent, "ZE" finds "Zé Lojas", code 000003.
    QTest::newRow("name on show") << "TFrm_PesquisaFornecedor" << -1 << "ZE"
                                  << "000003" << QString();
}

void TestAssetReports::lookupListSearchRules() {
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, message);
    exec("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CPF) VALUES "
         "(1, 'Ana', '111.444.777-35')");
    exec("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CPF) VALUES "
         "(2, 'Bruno', '529.982.247-25')");
    // The third supplier has a CNPJ and no CPF.
    exec("INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CNPJ) VALUES "
         "(3, 'Zé Lojas', '11.222.333/0001-81')");
    ScriptedMessages messages;
    ScriptedHost host;
    host.then([&](QDialog& d) {
        auto& lookup = dynamic_cast<LookupList&>(d);
        QWidget* box = focusOf(d);
        QCOMPARE(box, static_cast<QWidget*>(lookup.box()));
        if (column >= 0) {
            // Clicking 5 pixels into a header section makes that column the search column.
            const QPoint title(
                lookup.grid()->horizontalHeader()->sectionViewportPosition(column) + 5, 5);
            QTest::mouseClick(lookup.grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              title);
            // The chosen column turns white and any other column grey (192, 192, 192).
            QCOMPARE(lookup.grid()->columnColour(column), QColor(Qt::white));
            QCOMPARE(lookup.grid()->columnColour(column == 0 ? 1 : 0), QColor(192, 192, 192));
            // Focus is read again because the header click may have taken it from the search box.
            box = QApplication::focusWidget();
        }
        QTest::keyClicks(box, typed);
        // A refused text leaves the search box empty and the list is then closed without a choice.
        if (!message.isEmpty()) {
            QVERIFY(lookup.box()->text().isEmpty());
            d.reject();
            return;
        }
        // Down moves focus from the search box into the grid, and Return there chooses the current
        // row.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lookup.grid()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // runLookup reports true only when a row was chosen; without a choice the session code stays
    // empty.
    QCOMPARE(runLookup(list), !code.isEmpty());
    QCOMPARE(session().lookup.code, code);
    QCOMPARE(messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    if (code == QLatin1String("000002")) {
        QCOMPARE(session().lookup.name, QStringLiteral("BRUNO"));
        QCOMPARE(session().lookup.text1, QStringLiteral("529.982.247-25"));
    }
}

void TestAssetReports::authorizationListReturnsSixDigits() {
    // Each number is padded to two digits and also used as the day: n = 7 inserts authorization 07
    // dated 2019-05-07.
    for (int n : {3, 7, 12})
        exec(QStringLiteral("INSERT INTO AUTORIZACOES_TRANSF (I_AUTORIZACAO, D_DATA) VALUES "
                            "(%1, '2019-05-%1')")
                 .arg(n, 2, 10, QLatin1Char('0')));
    ScriptedHost host;
    host.then([](QDialog& d) {
        auto& lookup = dynamic_cast<LookupList&>(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Pesquisa Autorização da Transferência"));
        QCOMPARE(lookup.label()->text(), QStringLiteral("Informe Autorização da Transferência"));
        QWidget* box = focusOf(d);
        // With 3, 7 and 12 stored, typing 5 lands on 7, returned as code 000007 with its date as
        // the name.
        QTest::keyClicks(box, QStringLiteral("5")); // nearest: the first number from 5 on
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The second run of the same command is closed by this action without a choice.
    host.then([](QDialog& d) { d.reject(); }); // closed without a choice
    // The stale code shows that the first run overwrites the session value and the second clears
    // it.
    session().lookup.code = QStringLiteral("stale");
    findCommand(QStringLiteral("TFrm_PesquisaAutorizacao_Transf"))();
    QCOMPARE(session().lookup.code, QStringLiteral("000007"));
    QCOMPARE(session().lookup.name, QStringLiteral("07/05/2019"));
    findCommand(QStringLiteral("TFrm_PesquisaAutorizacao_Transf"))();
    QVERIFY(session().lookup.code.isEmpty());
}

void TestAssetReports::currentDepartmentIsTheLatestByDate_data() {
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QStringList>("assets");
    // Report 40 takes a department: department 7 holds asset 1, while department 5 holds nothing
    // because asset 1 moved on.
    QTest::newRow("40, department 7") << 40 << "007" << QStringList{"001"};
    QTest::newRow("40, department 5") << 40 << "005" << QStringList{};
    // A parameter without padding, "9", still finds department 9 and its asset 3.
    QTest::newRow("40, department 9") << 40 << "9" << QStringList{"003"};
    // Reports 47 and 46 take a unit: unit 1 gives only asset 1, since asset 3's department has no
    // unit.
    QTest::newRow("47, unit 1") << 47 << "001" << QStringList{"001"};
    QTest::newRow("38, department 7") << 38 << "007" << QStringList{"001"};
    QTest::newRow("46, unit 1") << 46 << "001" << QStringList{"001"};
    QTest::newRow("38, department 5") << 38 << "005" << QStringList{};
}

// Asset 2 has no history: it shows in none of them; asset 3's department has no unit.
void TestAssetReports::currentDepartmentIsTheLatestByDate() {
    QFETCH(int, report);
    QFETCH(QString, parameter);
    QFETCH(QStringList, assets);
    seedDepartments();
    QCOMPARE(firstTexts(generate(report, parameter), BandKind::Detail), assets);
}

void TestAssetReports::withoutTagListsOnlyEmptyTags() {
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, TOMBAMENTO) VALUES (1, 'A', '00000')");
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, TOMBAMENTO) VALUES (2, 'B', '00001')");
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM) VALUES (3, 'C')");
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, TOMBAMENTO) VALUES (4, 'D', '')");
    // Report 42 lists the tag '00000', a missing tag and an empty one; '00001' counts as a real
    // tag.
    QCOMPARE(firstTexts(generate(42), BandKind::Detail), (QStringList{"001", "003", "004"}));
}

void TestAssetReports::fullListingTotalsTheValues() {
    // Values are summed into the total; asset 3 has no value yet still counts as a record.
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, N_VALORATUAL) VALUES (1, 'A', 1000.00)");
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, N_VALORATUAL) VALUES (2, 'B', 234.50)");
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM) VALUES (3, 'C')");
    const Document doc = generate(24);
    QVERIFY(hasText(doc, QStringLiteral("1.000,00")));
    // 1000.00 + 234.50 prints as "1.234,50" and three records as "003", in dot-thousands,
    // comma-decimal form.
    QVERIFY(hasText(doc, QStringLiteral("Total de Registros : 003")));
    QVERIFY(hasText(doc, QStringLiteral("1.234,50")));
    QVERIFY(hasText(doc, QStringLiteral("Valor Atual")));
    // The full listing has no "Cor" column.
    QVERIFY(!hasText(doc, QStringLiteral("Cor")));
}

void TestAssetReports::historyOfAnAssetWithoutHistory() {
    seedDepartments();
    // Report 41 takes an asset code; asset 1's two history records are its sub-detail lines,
    // 000001 and 000002.
    const Document moved = generate(41, QStringLiteral("001"));
    QCOMPARE(firstTexts(moved, BandKind::SubDetail), (QStringList{"000001", "000002"}));
    // Either case of the department name is accepted.
    QVERIFY(hasText(moved, QStringLiteral("ALMOXARIFADO CENTRAL")) ||
            hasText(moved, QStringLiteral("Almoxarifado Central")));
    const Document unmoved = generate(41, QStringLiteral("002"));
    QCOMPARE(firstTexts(unmoved, BandKind::Detail), QStringList{"002"});
    // An asset without history still prints its detail line and the sub-detail header, with no
    // sub-detail lines.
    QCOMPARE(firstTexts(unmoved, BandKind::SubDetailHeader), QStringList{"Registro"});
    QVERIFY(firstTexts(unmoved, BandKind::SubDetail).isEmpty());
    QVERIFY(hasText(unmoved, QStringLiteral("Total de Registros : 001")));
}

void TestAssetReports::classificationListings() {
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, ATIVO) VALUES (1, 'A', '1')");
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, ATIVO) VALUES (2, 'B', '3')");
    exec("INSERT INTO BENSMOVEIS (IDBEMM, BEM, ATIVO) VALUES (3, 'C', '5')");
    // Report 241 lists ATIVO '1' only; report 242 lists '3' and '5' and prints the label of code
    // 3.
    QCOMPARE(firstTexts(generate(241), BandKind::Detail), QStringList{"001"});
    const Document unserviceable = generate(242);
    QCOMPARE(firstTexts(unserviceable, BandKind::Detail), (QStringList{"002", "003"}));
    QVERIFY(hasText(unserviceable, QStringLiteral("3- Inservível - Recuperável")));
}

void TestAssetReports::headlessReportRefusesABadParameter() {
    seedDepartments();
    // Both connections are closed so the separate process can open the same file.
    m_dm->QuillonConnection.close();
    m_db->connection().close(); // the embedded engine holds the file for one process
    QTemporaryDir out;
    const QString txt = out.filePath(QStringLiteral("r40.txt"));
    // Runs the program named by TESSARA_ADMIN for report 40 on the test file, waits up to 120
    // seconds and returns its exit code and standard error.
    const auto admin = [&](const QStringList& extra) {
        QProcess p;
        p.start(QStringLiteral(TESSARA_ADMIN),
                QStringList{QStringLiteral("report"), QStringLiteral("40"), m_db->path(), txt} +
                    extra);
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    // A missing parameter and a non-numeric one both fail with an error naming --param.
    for (const QStringList& bad : {QStringList{}, QStringList{"--param", "sete"}}) {
        const auto [code, errors] = admin(bad);
        QVERIFY(code != 0);
        QVERIFY2(errors.contains(QStringLiteral("--param")), qPrintable(errors));
    }
    // Parameter 7 succeeds and writes the text export that the lines below read.
    QCOMPARE(admin({QStringLiteral("--param"), QStringLiteral("7")}).first, 0);
    QFile f(txt);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains(QStringLiteral("BEM 1")));
    // The heading the dialog would print for the same record.
    QVERIFY(text.contains(QStringLiteral("Departamento : 007 - ALMOXARIFADO CENTRAL")));
}

// QTEST_MAIN builds the QApplication that the dialogs and focus checks need.
QTEST_MAIN(TestAssetReports)
#include "test_asset_reports.moc"

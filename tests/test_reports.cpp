// Report engine, standard frame, preview and exports, asserted on the page model and on the
// exported files.
#include "core/commands.h"
#include "app/main_menu.h"
#include "core/profile.h"
#include "core/session.h"
#include "db/principal.h"
#include "reports/catalogue.h"
#include "reports/export.h"
#include "reports/page_view.h"
#include "reports/paint.h"
#include "reports/preview_dialog.h"
#include "reports/report.h"
#include "reports/report_commands.h"
#include "reports/report_runner.h"
#include "tests/support/page_model.h"
#include "tests/support/schema_database.h"
#include "tests/support/scripted.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

using namespace rpt;

namespace {

// Colours are plain 0xRRGGBB values with no alpha byte, because fillOf masks the alpha away before
// comparing. Green is the fill of odd detail rows, white of even ones, and silver of the column
// header.
const QRgb kGreen = 0xC0DCC0;
const QRgb kWhite = 0xFFFFFF;
const QRgb kSilver = 0xC0C0C0;

// The texts of a page with the top of each, in mm from the paper's edge.
const Primitive* findText(const Document& doc, int page, const QString& text) {
    // itemRange gives the half-open index range of the page's primitives in doc.items. The scan
    // returns the first Text primitive whose interned text equals the whole string, or nullptr
    // when the page has none, so partial matches never count.
    const auto [first, end] = doc.itemRange(page);
    for (quint32 i = first; i < end; ++i)
        if (doc.items[i].kind == Primitive::Kind::Text && doc.text(doc.items[i]) == text)
            return &doc.items[i];
    return nullptr;
}

// Background of a printed band (0 when it has none).
QRgb fillOf(const Document& doc, const BandSpan& band) {
    // A band with no primitives has no background. Otherwise only its first primitive is looked
    // at: a Rect there is taken as the band's fill, and anything else, such as a text, means
    // unshaded.
    if (band.count == 0) return 0;
    // Safe to index because count is non-zero, so first points at a primitive of this band.
    const Primitive& p = doc.items[band.first];
    // The mask drops the alpha byte so the result compares directly with kGreen, kWhite and
    // kSilver.
    return p.kind == Primitive::Kind::Rect ? p.fill & 0xFFFFFF : 0;
}

// Runs an export writer into an in-memory buffer and returns its bytes, so the CSV, text and HTML
// tests need no files. The headless test also uses it as the reference for the files the admin
// tool writes.
QByteArray exported(const Document& doc, void (*writer)(const Document&, QIODevice&)) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer(doc, buffer);
    return buffer.data();
}

// A listing over GRUPOBENS that totals its amount column, as the value listings do.
Listing totalledListing() {
    // Number 90 identifies this listing to the report engine.
    Listing l;
    l.number = 90;
    l.sql = QStringLiteral(
        "SELECT A.IDGRUPO, A.GRUPO, A.N_DEPRECIACAO FROM GRUPOBENS A ORDER BY A.IDGRUPO");
    // Widths are in millimetres. "000" zero-fills codes to three digits, and the amount format
    // gives values such as 1.234,50.
    l.columns = {{QStringLiteral("Código"), QStringLiteral("IDGRUPO"), 15.9, Qt::AlignHCenter,
                  QStringLiteral("000")},
                 {QStringLiteral("Grupo"), QStringLiteral("GRUPO"), 84.9, Qt::AlignLeft, {}},
                 {QStringLiteral("Valor"), QStringLiteral("N_DEPRECIACAO"), 29.9, Qt::AlignRight,
                  QStringLiteral("###,###,##0.00")}};
    // totalField makes the summary print the sum of this column, aligned under it, next to the
    // record counter.
    l.totalField = QStringLiteral("N_DEPRECIACAO");
    return l;
}

} // namespace

// Each test gets a fresh schema database through init and cleanup. initTestCase sets the profile,
// the exercise year and the report commands once for the whole run.
class TestReports : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, then init before and cleanup after every slot, so no test
    // sees another's rows.
    void initTestCase();
    void init();
    void cleanup();

    void emptyReportPrintsFrameAndTotalCaption();
    // A slot ending in _data declares columns and rows. Qt Test runs the slot of the same name
    // once per row, and QFETCH reads the row's values.
    void rowsAreShadedAndCounted_data();
    void rowsAreShadedAndCounted();
    void valueTotalSumsTheRows();
    void everyPageHasHeaderAndColumnHeader();
    void pageHeaderFollowsTheFrame_data();
    void pageHeaderFollowsTheFrame();
    void nestedRowsFollowTheirMainRow();
    void groupsCarryHeadingsAndSubtotals();
    void parameterSelectsTheChosenRecord();
    void portraitPagesCarryTheirFooter_data();
    void portraitPagesCarryTheirFooter();
    void everyGenerationCountsFromZero();
    void displayFormats_data();
    void displayFormats();
    void registryListingsRunOnTheSchema();
    void registryListingsPrintCodesAndNames();
    void menuCommandPreviewsWithTheSessionTitle();
    void previewNavigatesZoomsAndPaintsVisiblePagesOnly();
    void previewSearchMarksHits();
    void printingPrintsTheSameCounts();
    void csvSeparatesAndQuotes();
    void csvLinesKeepEmptyFields();
    void clippedTextKeepsAGap();
    void textExportLaysOutLines();
    void htmlIsOneSelfContainedFile();
    void pdfEmbedsTheFont();
    void savedReportReloadsToTheSamePages();
    void saveOffersPdfFirstAndWritesTheChosenFormat();
    void loadingAForeignFileIsRefused();
    void headlessExportWritesTheSameFiles();
    void failuresAreToldAndNothingIsPrinted();

private:
    // opened keeps the Report alive for tests that generate more than once or hand it to a
    // preview. generate builds a single document and drops the report.
    Report opened(const Listing& listing, const QString& filterHeading = {});
    Document generate(const Listing& listing, const QString& filterHeading = {});
    void insertCentres(int count, int from = 1);

    // Owns the database file. It is recreated in init, so each test starts from the bare schema.
    std::unique_ptr<SchemaDatabase> m_db;
    // The principal whose connection the global dmPrincipal points at while a test runs.
    std::unique_ptr<TdmPrincipal> m_dm;
    // Lives as long as the test object, not one test, so files written by one test stay until the
    // run ends. Tests therefore use distinct file names unless they mean to overwrite.
    QTemporaryDir m_out;
};

void TestReports::initTestCase() {
    // The headless export test switches to the argument-less setUpProfile() and then back to this
    // call, so both profiles are in use within the run.
    setUpProfile(1);
    // Printed in every page header as "Exercício : 2019".
    session().exerciseYear = QStringLiteral("2019");
    // Without this, findCommand cannot resolve the TFrm_Relatorio names that the menu, preview and
    // failure tests run.
    registerReportCommands();
}

void TestReports::init() {
    // The file must exist before the principal opens it, and dmPrincipal is set only once its
    // connection is open.
    m_db = std::make_unique<SchemaDatabase>();
    m_dm = std::make_unique<TdmPrincipal>();
    m_dm->QuillonConnection.open(m_db->path());
    dmPrincipal = m_dm.get();
}

void TestReports::cleanup() {
    // Teardown runs in the reverse order of init. The global pointer is cleared before the
    // principal is destroyed, so it never dangles, and the principal closes its connection before
    // the database file goes away.
    dmPrincipal = nullptr;
    m_dm.reset();
    m_db.reset();
}

// A listing titled with its own title, its query read.
Report TestReports::opened(const Listing& listing, const QString& filterHeading) {
    // The listing's own title is passed as the report title. The query is opened on the test
    // database's connection, not on the principal's.
    Report report = listingReport(listing, listing.title, filterHeading);
    report.open(m_db->connection());
    return report;
}

Document TestReports::generate(const Listing& listing, const QString& filterHeading) {
    // The Report is a temporary, so a second generation would need opened.
    return opened(listing, filterHeading).generate();
}

// Rows grouped by a column: a heading before each group, its subtotal after it, the grand
// total in the summary, over page breaks and again from zero in a second generation.
void TestReports::groupsCarryHeadingsAndSubtotals() {
    // With 40 rows per group, (IDCENTRO - 1) / 40 in integer arithmetic gives group 0 for 1..40, 1
    // for 41..80 and 2 for 81..100. The subtotals are 820 (1+…+40), 2,420 (41+…+80) and 1,810
    // (81+…+100), which add up to 5,050.
    insertCentres(100);
    Listing l;
    l.number = 99;
    l.title = QStringLiteral("Agrupado");
    l.sql = QStringLiteral("SELECT IDCENTRO, CENTRO, (IDCENTRO - 1) / 40 AS GRUPO, "
                           "CAST(IDCENTRO AS NUMERIC(15,2)) AS N_VALOR FROM CENTROSCUSTOS "
                           "ORDER BY IDCENTRO");
    // The code column has no format, so detail rows print 1, 2 and so on. The only "000", "001"
    // and "002" texts are therefore the zero-filled group headings.
    l.columns = {Column{QStringLiteral("Código"), QStringLiteral("IDCENTRO"), 20, Qt::AlignLeft, {}},
                 Column{QStringLiteral("Valor"), QStringLiteral("N_VALOR"), 30, Qt::AlignRight,
                        kMoneyFormat}};
    l.groupField = QStringLiteral("GRUPO");
    l.groupHeading = {Column{{}, QStringLiteral("GRUPO"), 20, Qt::AlignLeft, QStringLiteral("000")}};
    l.groupTotalCaption = QStringLiteral("Total do Grupo");
    l.totalCaption = QStringLiteral("Total Geral");
    l.sumFields = {QStringLiteral("N_VALOR")};
    // Opened once and generated twice, so the loop checks that group sums, the record count and
    // headings restart with each generation.
    const Report report = opened(l);
    for (int generation = 0; generation < 2; ++generation) {
        const Document doc = report.generate();
        // 100 rows plus three headings and three subtotals cannot fit on two landscape pages.
        QVERIFY(doc.pageCount() > 2);
        QCOMPARE(bandsOf(doc, BandKind::GroupHeader).size(), 3);
        QCOMPARE(bandsOf(doc, BandKind::GroupFooter).size(), 3);
        QStringList texts;
        // Texts of all pages in page order, so a group split over a page break still reads as one
        // sequence.
        for (int p = 0; p < doc.pageCount(); ++p)
            texts << doc.pageTexts(p);
        // 1..40, 41..80 and 81..100 in three groups; 5,050 in all.
        for (const char* text : {"000", "001", "002", "820,00", "2.420,00", "1.810,00", "5.050,00",
                                 "Total Geral", "Total de Registros : 100"})
            QVERIFY2(texts.contains(QString::fromLatin1(text)), text);
        QCOMPARE(texts.count(QStringLiteral("Total do Grupo")), 3);
        // indexOf finds the second group's heading, since no detail row prints "001".
        const qsizetype heading = texts.indexOf(QStringLiteral("001"));
        // The first group's subtotal closes it, right before the second group's heading.
        QCOMPARE(texts.mid(heading - 2, 2),
                 (QStringList{QStringLiteral("Total do Grupo"), QStringLiteral("820,00")}));
    }
}

// Inserts the ids from..from+count-1 named "CENTRO <id>" with bound values. A count of zero
// inserts nothing.
void TestReports::insertCentres(int count, int from) {
    for (int i = from; i < from + count; ++i)
        m_db->connection().execute(
            QStringLiteral("INSERT INTO CENTROSCUSTOS (IDCENTRO, CENTRO) VALUES (?, ?)"),
            {i, QStringLiteral("CENTRO %1").arg(i)});
}

void TestReports::emptyReportPrintsFrameAndTotalCaption() {
    // Listing 12 (cost centres) on the empty table must still print one full page.
    const Document doc = generate(*findListing(12));
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(bandsOf(doc, BandKind::Detail).isEmpty());
    const QList<const BandSpan*> summary = bandsOf(doc, BandKind::Summary);
    QCOMPARE(summary.size(), 1);
    // With no rows, the summary prints only the "T O T A L" caption and no record counter.
    QCOMPARE(textsOf(doc, *summary[0]), QStringList{QStringLiteral("T O T A L")});
    // Frame texts come from the profile and the session; the page number has two spaces after
    // "Pág.".
    for (const char* text : {"PREFEITURA MUNICIPAL DE SÃO BENTO DO NORTE", "Estado de Alagoas",
                             "Relatório dos Centros de Custos", "Exercício : 2019", "Pág.  1",
                             "Código", "Centro de Custos"})
        QVERIFY2(findText(doc, 0, QString::fromUtf8(text)), text);
    QCOMPARE(fillOf(doc, *bandsOf(doc, BandKind::ColumnHeader)[0]), kSilver);
    // The emblem is stored once in the document's pictures, and image(0) decodes it back to 201 by
    // 254 pixels.
    QCOMPARE(doc.pictures.size(), 1);
    const QImage emblem = doc.image(0);
    QCOMPARE(emblem.size(), QSize(201, 254));
}

void TestReports::rowsAreShadedAndCounted_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<QRgb>>("colours");
    QTest::addColumn<QString>("counter");
    // Shading alternates starting with green on the first row. The counter is zero-filled to three
    // digits: 1 becomes 001.
    QTest::newRow("one row") << 1 << QList<QRgb>{kGreen}
                             << QStringLiteral("Total de Registros : 001");
    QTest::newRow("three rows") << 3 << QList<QRgb>{kGreen, kWhite, kGreen}
                                << QStringLiteral("Total de Registros : 003");
}

void TestReports::rowsAreShadedAndCounted() {
    QFETCH(int, rows);
    QFETCH(QList<QRgb>, colours);
    QFETCH(QString, counter);
    // Codes start at 7, so the first row prints 007, which shows listing 12's zero-fill on a value
    // below 100.
    insertCentres(rows, 7);
    const Document doc = generate(*findListing(12));
    const QList<const BandSpan*> details = bandsOf(doc, BandKind::Detail);
    QCOMPARE(details.size(), rows);
    QList<QRgb> shades;
    for (const BandSpan* b : details)
        shades << fillOf(doc, *b);
    QCOMPARE(shades, colours);
    QCOMPARE(textsOf(doc, *details[0]),
             (QStringList{QStringLiteral("007"), QStringLiteral("CENTRO 7")}));
    QCOMPARE(textsOf(doc, *bandsOf(doc, BandKind::Summary)[0]), QStringList{counter});
}

void TestReports::valueTotalSumsTheRows() {
    Listing l = totalledListing();
    // Even on an empty table a totalled listing prints the caption together with a zero total,
    // 0,00.
    const Document empty = generate(l);
    QCOMPARE(textsOf(empty, *bandsOf(empty, BandKind::Summary)[0]),
             (QStringList{QStringLiteral("T O T A L"), QStringLiteral("0,00")}));

    auto& c = m_db->connection();
    // Money::fromCents(100000) is 1.000,00 and 23450 is 234,50. The third row leaves N_DEPRECIACAO
    // null.
    c.execute(
        QStringLiteral("INSERT INTO GRUPOBENS (IDGRUPO, GRUPO, N_DEPRECIACAO) VALUES (1, 'A', ?)"),
        {Money::fromCents(100000)});
    c.execute(
        QStringLiteral("INSERT INTO GRUPOBENS (IDGRUPO, GRUPO, N_DEPRECIACAO) VALUES (2, 'B', ?)"),
        {Money::fromCents(23450)});
    c.execute(QStringLiteral("INSERT INTO GRUPOBENS (IDGRUPO, GRUPO) VALUES (3, 'SEM VALOR')"));
    const Document doc = generate(l);
    const BandSpan& summary = *bandsOf(doc, BandKind::Summary)[0];
    // The counter includes the row with no value (003), and the null adds nothing to the sum:
    // 1.000,00 + 234,50 = 1.234,50.
    QCOMPARE(textsOf(doc, summary),
             (QStringList{QStringLiteral("Total de Registros : 003"), QStringLiteral("1.234,50")}));
    // The total sits right-aligned under the value column.
    const Primitive* total = findText(doc, 0, QStringLiteral("1.234,50"));
    const Primitive* value = findText(doc, 0, QStringLiteral("1.000,00"));
    QVERIFY(total && value);
    // The total takes the value column's cell geometry, which is what places it under that column.
    QCOMPARE(total->x, value->x);
    QCOMPARE(total->w, value->w);
    QVERIFY(total->alignment & Qt::AlignRight);
}

void TestReports::everyPageHasHeaderAndColumnHeader() {
    // At 37 rows a page, 100 rows fill pages of 37, 37 and 26.
    insertCentres(100);
    const Document doc = generate(*findListing(12));
    QCOMPARE(doc.pageCount(), 3); // 37 rows fit under the headers of an A4 landscape page
    QStringList codes;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QCOMPARE(bandsOf(doc, BandKind::PageHeader, p).size(), 1);
        QCOMPARE(bandsOf(doc, BandKind::ColumnHeader, p).size(), 1);
        QVERIFY(findText(doc, p, QStringLiteral("Pág.  %1").arg(p + 1)));
        QVERIFY(findText(doc, p, QStringLiteral("Centro de Custos")));
        // Only the last page, index 2, carries the summary.
        QCOMPARE(bandsOf(doc, BandKind::Summary, p).size(), p == 2 ? 1 : 0);
        for (const BandSpan* b : bandsOf(doc, BandKind::Detail, p)) {
            codes << textsOf(doc, *b).first();
            // 200 mm is the 210 mm landscape page height less a 10 mm margin. The 1e-3 allowance
            // absorbs float rounding.
            QVERIFY(b->top + b->height <= 200.0f + 1e-3f); // within the bottom margin
        }
    }
    QCOMPARE(bandsOf(doc, BandKind::Detail, 0).size(), 37);
    QCOMPARE(codes.size(), 100);
    QCOMPARE(codes.first(), QStringLiteral("001"));
    QCOMPARE(codes.last(), QStringLiteral("100"));
    // Row 38 is the first row on the second page. It is white because the shading keeps
    // alternating across page breaks instead of restarting at green.
    QCOMPARE(fillOf(doc, *bandsOf(doc, BandKind::Detail, 1).first()), kWhite); // row 38 is even
    QCOMPARE(textsOf(doc, *bandsOf(doc, BandKind::Summary)[0]),
             QStringList{QStringLiteral("Total de Registros : 100")});
}

void TestReports::pageHeaderFollowsTheFrame_data() {
    // Offsets from the top margin, which the test adds as 10 mm.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QList<double>>("tops"); // Estado, EMPRESA, Titulo, Exercicio, heading
    // With a filter heading, the heading takes the last line, at 23.8 mm, and every other line
    // moves up one place. For example, "Exercício" goes from 23.8 to 19.6 mm and "Estado" from
    // 10.1 to 5.8 mm.
    QTest::newRow("plain") << QString() << QList<double>{10.1, 14.8, 19.6, 23.8};
    QTest::newRow("filtered") << QStringLiteral("Departamento : 007 - ALMOXARIFADO")
                              << QList<double>{5.8, 10.6, 15.3, 19.6, 23.8};
}

void TestReports::pageHeaderFollowsTheFrame() {
    QFETCH(QString, heading);
    QFETCH(QList<double>, tops);
    Listing l = *findListing(12);
    // The filter name is set only when a heading is passed, so the plain row prints the frame with
    // no filter line.
    if (!heading.isEmpty()) l.filter = QStringLiteral("Departamento");
    const Document doc = generate(l, heading);
    QStringList lines = {QStringLiteral("Estado de Alagoas"),
                         QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO NORTE"),
                         QStringLiteral("Relatório dos Centros de Custos"),
                         QStringLiteral("Exercício : 2019")};
    if (!heading.isEmpty()) lines << heading;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Primitive* p = findText(doc, 0, lines[i]);
        QVERIFY2(p, qPrintable(lines[i]));
        // Compared in tenths of a millimetre after rounding, so float noise smaller than 0.05 mm
        // does not fail the test.
        QCOMPARE(qRound(p->y * 10), qRound((10 + tops[i]) * 10));
        // Every header line starts 28.3 mm into the frame, that is 38.3 mm from the paper's edge.
        QCOMPARE(qRound(p->x * 10), qRound((10 + 28.3) * 10));
        QCOMPARE(doc.fonts[p->font].family, QStringLiteral("Arial"));
        // The first two lines (state and company) are Arial 10 bold; the title, exercise and
        // heading are Arial 8 regular.
        QCOMPARE(doc.fonts[p->font].pointSize, i < 2 ? 10.0 : 8.0);
        QCOMPARE(doc.fonts[p->font].bold, i < 2);
    }
    const Primitive* page = findText(doc, 0, QStringLiteral("Pág.  1"));
    // The page number is right-aligned, with its anchor at 246.3 mm across and 12.1 mm down.
    QCOMPARE(qRound(page->x * 10), 2463);
    QCOMPARE(qRound(page->y * 10), 121);
    QVERIFY(page->alignment & Qt::AlignRight);
    // The emblem, stretched into its box.
    const auto [first, end] = doc.itemRange(0);
    // Only page 0's primitives are searched, so a picture from another page cannot match.
    const auto emblem =
        std::find_if(doc.items.begin() + first, doc.items.begin() + end,
                     [](const Primitive& p) { return p.kind == Primitive::Kind::Picture; });
    QVERIFY(emblem != doc.items.begin() + end);
    // Both rectangles are rounded to whole millimetres by toRect before comparison.
    QCOMPARE(QRectF(emblem->x, emblem->y, emblem->w, emblem->h).toRect(),
             QRectF(12.6, 12.4, 25.1, 25.4).toRect());
}

void TestReports::nestedRowsFollowTheirMainRow() {
    // Unit 1 gets departments 5 and 7; unit 2 gets none, which shows what an empty nested query
    // prints.
    auto& c = m_db->connection();
    c.execute(QStringLiteral("INSERT INTO UNIDADES (IDUNIDADE, UNIDADE) VALUES (1, 'SAUDE')"));
    c.execute(QStringLiteral("INSERT INTO UNIDADES (IDUNIDADE, UNIDADE) VALUES (2, 'VAZIA')"));
    c.execute(QStringLiteral("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO, IDUNIDADE) "
                             "VALUES (5, 'POSTO', 1)"));
    c.execute(QStringLiteral("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO, IDUNIDADE) "
                             "VALUES (7, 'HOSPITAL', 1)"));
    Listing l;
    l.sql = QStringLiteral("SELECT A.IDUNIDADE, A.UNIDADE FROM UNIDADES A ORDER BY A.IDUNIDADE");
    l.columns = {{QStringLiteral("Código"), QStringLiteral("IDUNIDADE"), 15.9, Qt::AlignHCenter,
                  QStringLiteral("000")},
                 {QStringLiteral("Unidade"), QStringLiteral("UNIDADE"), 84.9, Qt::AlignLeft, {}}};
    // :IDUNIDADE is bound, for each main row, from the field named after the query. Each unit
    // therefore lists only its own departments.
    l.nested = {QStringLiteral("SELECT A.IDDEPARTAMENTO, A.DEPARTAMENTO FROM DEPARTAMENTOS A "
                               "WHERE A.IDUNIDADE=:IDUNIDADE ORDER BY A.IDDEPARTAMENTO"),
                QStringLiteral("IDUNIDADE")};
    l.nestedColumns = {
        {QStringLiteral("Código"), QStringLiteral("IDDEPARTAMENTO"), 13.2, Qt::AlignHCenter,
         QStringLiteral("000")},
        {QStringLiteral("Departamento"), QStringLiteral("DEPARTAMENTO"), 79.4, Qt::AlignLeft, {}}};
    // nestedLeft indents the nested columns relative to the main ones.
    l.nestedLeft = 17.2;
    const Document doc = generate(l);
    QStringList sequence;
    // All rows fit on the first page, so only page 0's bands are walked, in print order.
    const auto [first, end] = doc.bandRange(0);
    for (quint32 b = first; b < end; ++b) {
        const BandSpan& band = doc.bands[b];
        if (band.kind == BandKind::Detail || band.kind == BandKind::SubDetailHeader ||
            band.kind == BandKind::SubDetail)
            sequence << textsOf(doc, band).join(u'|');
        // Nested rows have no background rectangle, so fillOf gives 0.
        if (band.kind == BandKind::SubDetail) QCOMPARE(fillOf(doc, band), QRgb(0)); // unshaded
    }
    // Unit 2 still prints the nested column header even though it has no departments.
    QCOMPARE(sequence, (QStringList{"001|SAUDE", "Código|Departamento", "005|POSTO", "007|HOSPITAL",
                                    "002|VAZIA", "Código|Departamento"}));
    // Only main rows are counted and shaded.
    QCOMPARE(textsOf(doc, *bandsOf(doc, BandKind::Summary)[0]),
             QStringList{QStringLiteral("Total de Registros : 002")});
    // 10 mm margin + 17.2 mm indent + the 13.2 mm first nested column puts the department name at
    // 40.4 mm.
    QCOMPARE(qRound(findText(doc, 0, QStringLiteral("POSTO"))->x * 10),
             qRound((10 + 17.2 + 13.2) * 10));
}

void TestReports::parameterSelectsTheChosenRecord() {
    insertCentres(10);
    Listing l = *findListing(12);
    // The :UM parameter comes from the value passed to open, not from a row field.
    l.sql =
        QStringLiteral("SELECT A.IDCENTRO, A.CENTRO FROM CENTROSCUSTOS A WHERE A.IDCENTRO = :UM "
                       "ORDER BY A.IDCENTRO");
    // The filter dialogs pass the chosen code as zero-filled text; the database converts it.
    for (const auto& [parameter, rows] :
         {std::pair{QStringLiteral("007"), 1}, std::pair{QStringLiteral("099"), 0}}) {
        // A new Report for each value, because the parameter is bound when the report is opened.
        Report report = listingReport(l, l.title);
        report.open(m_db->connection(), parameter);
        const Document doc = report.generate();
        QCOMPARE(bandsOf(doc, BandKind::Detail).size(), rows);
        if (rows)
            QCOMPARE(textsOf(doc, *bandsOf(doc, BandKind::Detail)[0]).first(),
                     QStringLiteral("007"));
    }
    // Typed text never changes the statement.
    Report report = listingReport(l, l.title);
    // The text is bound as a value, and converting it fails. open therefore throws db::Error
    // instead of returning rows, and the error appears before any generation.
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             report.open(m_db->connection(), QStringLiteral("1 OR 1=1")));
}

void TestReports::portraitPagesCarryTheirFooter_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerPage");
    // Space for rows is 284.6 − 39.9 = 244.7 mm: from the 29.9 mm header under the 10 mm top
    // margin down to the footer. At 5.3 mm a row that gives 46 rows. 100 rows leave 8 on page
    // three, with the 45 mm summary after them.
    QTest::newRow("summary after the last row") << 100 << QList<int>{46, 46, 8};
    // After 92 rows, page two ends at 39.9 + 46 × 5.3 = 283.7 mm. The 45 mm summary does not fit,
    // so it gets a third page with no rows.
    QTest::newRow("summary on a page of its own") << 92 << QList<int>{46, 46, 0};
}

void TestReports::portraitPagesCarryTheirFooter() {
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerPage);
    insertCentres(rows);
    // Used for every text but the footer, which uses a smaller bold font.
    const FontSpec font{QStringLiteral("Arial"), 8, false};
    Template t;
    t.orientation = QPageLayout::Portrait;
    t.sql = QStringLiteral("SELECT A.IDCENTRO, A.CENTRO FROM CENTROSCUSTOS A ORDER BY A.IDCENTRO");
    // Band arguments are kind, height in mm and the band's primitives. A label takes a name, a
    // rectangle, a font and its text. A field takes the source column, its alignment and its
    // display format.
    t.bands << Band{BandKind::PageHeader,
                    29.9,
                    {},
                    {label(QStringLiteral("EMPRESA"), QRectF(28.3, 14.8, 160.1, 4.5), font,
                           QStringLiteral("EMPRESA"))},
                    {}}
            << Band{BandKind::Detail,
                    5.3,
                    {},
                    {field(QStringLiteral("IDCENTRO"), QRectF(1.3, 0, 26.5, 5.3), font,
                           Qt::AlignHCenter, QStringLiteral("000000"))},
                    {}}
            << Band{BandKind::Summary,
                    45.0,
                    {},
                    {frame(QRectF(1.3, 0, 187.3, 40.5)),
                     label(QString(), QRectF(3, 1, 100, 4), font,
                           QStringLiteral("Recebi e conferi o material relacionado acima."))},
                    {}}
            << Band{BandKind::PageFooter,
                    2.4,
                    {},
                    {label(QStringLiteral("LUsuario"), QRectF(0, 0, 100, 2.4),
                           FontSpec{QStringLiteral("Arial"), 4, true}, QString())},
                    {}};
    // onStart runs with the run being generated and fills the caption of the label named LUsuario.
    // The footer label is built with empty text, so its printed text can only come from here.
    t.onStart = [](Run& run) {
        run.setCaption(QStringLiteral("LUsuario"), QStringLiteral("0001 - ADMINISTRADOR"));
    };
    // Built straight from a template with its own title, bypassing listingReport.
    Report report(t, QStringLiteral("Termo"));
    report.open(m_db->connection());
    const Document doc = report.generate();
    QCOMPARE(doc.pageSize.toSize(), QSize(210, 297));
    QCOMPARE(doc.orientation, QPageLayout::Portrait);
    QCOMPARE(doc.pageCount(), int(rowsPerPage.size()));
    for (int p = 0; p < doc.pageCount(); ++p) {
        QCOMPARE(bandsOf(doc, BandKind::Detail, p).size(), rowsPerPage[p]);
        QVERIFY(findText(doc, p, QStringLiteral("EMPRESA")));
        const QList<const BandSpan*> footer = bandsOf(doc, BandKind::PageFooter, p);
        QCOMPARE(footer.size(), 1);
        // 297 mm page − 10 mm margin − 2.4 mm footer height = 284.6 mm, so the footer sits on the
        // bottom margin of every page.
        QCOMPARE(qRound(footer[0]->top * 10), 2846); // on the bottom margin
        QCOMPARE(textsOf(doc, *footer[0]), QStringList{QStringLiteral("0001 - ADMINISTRADOR")});
        for (const BandSpan* b : bandsOf(doc, BandKind::Detail, p))
            QVERIFY(b->top + b->height <= footer[0]->top + 1e-3f);
    }
    const QList<const BandSpan*> summary = bandsOf(doc, BandKind::Summary, doc.pageCount() - 1);
    QCOMPARE(summary.size(), 1);
    // The summary must end above the footer, at 284.6 mm.
    QVERIFY(summary[0]->top + summary[0]->height <= 284.6f + 1e-3f);
    QVERIFY(findText(doc, doc.pageCount() - 1,
                     QStringLiteral("Recebi e conferi o material relacionado acima.")));
    // The six-digit format zero-fills code 1.
    QVERIFY(findText(doc, 0, QStringLiteral("000001")));
}

void TestReports::everyGenerationCountsFromZero() {
    insertCentres(3);
    // One Report generated twice: the second document must equal the first, with the counter and
    // the shading starting again from zero.
    Report report = opened(*findListing(12));
    const Document first = report.generate();
    const Document second = report.generate();
    QVERIFY(first == second);
    QVERIFY(findText(second, 0, QStringLiteral("Total de Registros : 003")));
    QList<QRgb> shades;
    for (const BandSpan* b : bandsOf(second, BandKind::Detail))
        shades << fillOf(second, *b);
    QCOMPARE(shades, (QList<QRgb>{kGreen, kWhite, kGreen}));
}

void TestReports::displayFormats_data() {
    QTest::addColumn<db::Value>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // A null prints as empty text even with a zero-fill format; it is not "000".
    QTest::newRow("null code") << db::Value() << QStringLiteral("000") << QString();
    QTest::newRow("code") << db::Value(7) << QStringLiteral("000") << QStringLiteral("007");
    QTest::newRow("six digits") << db::Value(42) << QStringLiteral("000000")
                                << QStringLiteral("000042");
    QTest::newRow("years") << db::Value(0) << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("plain number") << db::Value(1234) << QString() << QStringLiteral("1234");
    // Amounts use a dot to group thousands and a comma for decimals: 123450 cents is 1.234,50.
    QTest::newRow("amount") << db::Value(Money::fromCents(123450))
                            << QStringLiteral("###,###,##0.00") << QStringLiteral("1.234,50");
    // A trailing % in the format is kept as a literal: 1250 cents prints 12,50%.
    QTest::newRow("percent") << db::Value(Money::fromCents(1250))
                             << QStringLiteral("###,###,##0.00%") << QStringLiteral("12,50%");
    // With no format, dates print as day/month/year.
    QTest::newRow("date") << db::Value(QDate(2019, 3, 5)) << QString()
                          << QStringLiteral("05/03/2019");
    // A text value is printed as it is, keeping its leading zeros.
    QTest::newRow("text key") << db::Value(QStringLiteral("0001")) << QString()
                              << QStringLiteral("0001");
}

void TestReports::displayFormats() {
    QFETCH(db::Value, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(formatValue(value, format), text);
}

void TestReports::registryListingsRunOnTheSchema() {
    QList<int> numbers;
    for (const Listing& l : registryListings()) {
        numbers << l.number;
        // The left offset plus all column widths must fit the 277 mm between the 10 mm margins of
        // a 297 mm landscape page.
        double width = l.left;
        for (const Column& c : l.columns)
            width += c.width;
        QVERIFY2(width <= 277.0, qPrintable(l.formName()));
        // On the empty schema each listing's query must run and give a single page carrying every
        // column caption.
        const Document doc = generate(l);
        QVERIFY2(doc.pageCount() == 1, qPrintable(l.formName()));
        for (const Column& c : l.columns)
            QVERIFY2(findText(doc, 0, c.caption), qPrintable(c.caption));
        // Each listing is reachable as a command under its form name.
        QVERIFY(findCommand(l.formName()));
    }
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers,
             (QList<int>{9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25, 27, 30, 31, 48}));
    // Number 49 is not among the listings and has no command.
    QVERIFY(!findCommand(QStringLiteral("TFrm_Relatorio49")));
    // A registry's listing selects its printed columns from its table, ordered by its key.
    QCOMPARE(
        findListing(12)->sql,
        QStringLiteral("SELECT A.IDCENTRO, A.CENTRO FROM CENTROSCUSTOS A ORDER BY A.IDCENTRO"));
    QCOMPARE(findListing(9)->sql,
             QStringLiteral("SELECT A.IDUSUARIO, A.USUARIO, A.CPF FROM USUARIOS A ORDER BY "
                            "A.IDUSUARIO"));
}

void TestReports::registryListingsPrintCodesAndNames() {
    auto& c = m_db->connection();
    // Department 3 has no unit and no responsible, to show empty boxes instead of zero-filled
    // codes.
    c.execute(QStringLiteral(
        "INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (3, 'SEM UNIDADE')"));
    c.execute(QStringLiteral(
        "INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM, I_ANOS, N_RESIDUAL, N_DEPRECIACAO) "
        "VALUES (4, 'MOVEIS', 0, 12.5, 10)"));
    // The transfer points to department 99 and responsible 8, which do not exist; only their codes
    // can print.
    c.execute(
        QStringLiteral("INSERT INTO AUTORIZACOES_TRANSF (I_AUTORIZACAO, D_DATA, IDDEPARTAMENTO_DE, "
                       "IDDEPARTAMENTO_PARA, IDRESPONSAVEL) VALUES (12, '2019-03-05', 3, 99, 8)"));
    // The CPF is read back from the seeded user instead of being written into the expected row.
    const QString cpf =
        c.queryRow(QStringLiteral("SELECT CPF FROM USUARIOS WHERE IDUSUARIO = '0001'"))[0].toText();
    const QList<QPair<int, QStringList>> cases = {
        {9, {"0001", "ADMINISTRADOR", cpf}},
        {18, {"003", "SEM UNIDADE"}}, // empty unit and responsible boxes, not "000"
        {20, {"004", "MOVEIS", "0", "12,50", "10,00"}},
        {48, {"000012", "05/03/2019", "003", "SEM UNIDADE", "099", "000008"}}, // names gone
    };
    for (const auto& [number, row] : cases) {
        // Each listing must print exactly one detail row with exactly these texts, in column
        // order.
        const Document doc = generate(*findListing(number));
        const QList<const BandSpan*> rows = bandsOf(doc, BandKind::Detail);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(textsOf(doc, *rows[0]), row);
    }
}

void TestReports::menuCommandPreviewsWithTheSessionTitle() {
    insertCentres(2);
    ScriptedHost host;
    Document shown;
    bool maximized = false;
    double zoom = 0;
    // host.then queues a handler that runs when the next dialog is opened through the scripted
    // host. It completes generation, copies the document and records the window state and zoom
    // before accepting.
    host.then([&](QDialog& d) {
        auto& preview = dynamic_cast<PreviewDialog&>(d);
        QVERIFY(preview.finishGeneration());
        shown = preview.document();
        maximized = preview.windowState() & Qt::WindowMaximized;
        zoom = preview.view()->zoom();
        d.accept();
    });
    // The main window sets the title from the menu item's caption before the command runs.
    session().reportTitle =
        withoutFirstAmpersand(QStringLiteral("Relatório dos &Centros de &Custos"));
    QCOMPARE(session().reportTitle, QStringLiteral("Relatório dos Centros de &Custos"));
    // Runs listing 12's menu command as the menu would. host.opened records the class name of each
    // dialog it shows.
    findCommand(QStringLiteral("TFrm_Relatorio12"))();
    QCOMPARE(host.opened, QStringList{QStringLiteral("rpt::PreviewDialog")});
    QVERIFY(maximized);
    QCOMPARE(zoom, 1.0);
    QVERIFY(findText(shown, 0, QStringLiteral("Relatório dos Centros de &Custos")));
    QVERIFY(findText(shown, 0, QStringLiteral("Total de Registros : 002")));
}

void TestReports::previewNavigatesZoomsAndPaintsVisiblePagesOnly() {
    insertCentres(100);
    Report report = opened(*findListing(12));
    PreviewDialog preview(report);
    preview.resize(1200, 900);
    preview.show();
    // The preview already has pages before finishGeneration, which builds the rest.
    QVERIFY(preview.document().pageCount() >= 1);
    QVERIFY(preview.finishGeneration());
    QCOMPARE(preview.document().pageCount(), 3);

    PageView* view = preview.view();
    // grab forces a paint, and lastPainted then lists the pages drawn by that paint, starting with
    // the topmost.
    view->viewport()->grab();
    QCOMPARE(view->lastPainted().first(), 0);
    QVERIFY(!view->lastPainted().contains(2)); // at 100 % the third page is out of sight
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 2);
    view->viewport()->grab();
    QVERIFY(view->lastPainted().contains(2) && !view->lastPainted().contains(0));
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 1);
    view->viewport()->grab();
    QVERIFY(!view->lastPainted().contains(0));
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.firstPage();
    QCOMPARE(preview.currentPage(), 0);
    // goToPage takes a 1-based page number, while currentPage is 0-based, so page 2 is index 1.
    preview.goToPage(2);
    QCOMPARE(preview.currentPage(), 1);

    preview.zoomToFit();
    // Page size in pixels = A4 landscape in mm × zoom × dots per inch ÷ 25.4 mm per inch.
    const QSizeF page = QSizeF(297, 210) * view->zoom() * view->logicalDpiX() / 25.4;
    QVERIFY(page.width() <= view->viewport()->width() &&
            page.height() <= view->viewport()->height());
    // Zooming keeps the current page.
    QCOMPARE(preview.currentPage(), 1);
    preview.zoomToWidth();
    QVERIFY(view->zoom() > 0.5);
    preview.setZoomPercent(50);
    QCOMPARE(view->zoom(), 0.5);
    preview.zoomTo100();
    QCOMPARE(view->zoom(), 1.0);

    // Every command shows on a 1366-pixel screen, none behind the toolbar's overflow button.
    const int toolbar = preview.findChild<QToolBar*>()->sizeHint().width();
    QVERIFY2(toolbar <= 1366, qPrintable(QString::number(toolbar)));
}

void TestReports::previewSearchMarksHits() {
    insertCentres(100);
    Report report = opened(*findListing(12));
    PreviewDialog preview(report);
    preview.resize(1200, 900);
    preview.show();
    // Search ignores case. It hits CENTRO 9 and CENTRO 90 to 99, but not CENTRO 19, since "centro
    // 9" must be contiguous.
    preview.find(QStringLiteral("centro 9")); // CENTRO 9 and CENTRO 90 to 99
    const QList<SearchHit> all = preview.document().find(QStringLiteral("centro 9"));
    QCOMPARE(all.size(), 11);
    QCOMPARE(preview.currentPage(), 0);
    // From the first hit, CENTRO 9 on page 0, the next hit is CENTRO 90.
    preview.findNext();
    QCOMPARE(preview.currentPage(), 2); // CENTRO 90 is row 90, on the third page
    // Going back once reaches CENTRO 9; going back again wraps round to the last hit, CENTRO 99 on
    // page 2.
    preview.findPrevious();
    preview.findPrevious();
    QCOMPARE(preview.currentPage(), 2); // wraps round to the last hit
    QVERIFY(preview.document().find(QStringLiteral("inexistente")).isEmpty());
}

void TestReports::printingPrintsTheSameCounts() {
    insertCentres(3);
    const QString pdf = m_out.filePath(QStringLiteral("impresso.pdf"));
    ScriptedHost host;
    ScriptedMessages messages;
    Document shown;
    // Handlers run in the order queued: the preview, then the printer setup dialog, then the print
    // dialog.
    host.then([&](QDialog& d) {
        auto& preview = dynamic_cast<PreviewDialog&>(d);
        preview.printerSetup();
        preview.print();
        shown = preview.document();
        d.accept();
    });
    // Setting up only chooses a printer; abandoned, printing asks for one again.
    host.then([&](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Configurar impressora"));
        QCOMPARE(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(),
                 QStringLiteral("OK"));
        d.reject();
    });
    host.then([&](QDialog& d) {
        auto& dialog = dynamic_cast<QPrintDialog&>(d);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Imprimir"));
        // Printing starts from one copy, the upper tray and no duplex.
        QCOMPARE(dialog.printer()->copyCount(), 1);
        QCOMPARE(dialog.printer()->paperSource(), QPrinter::Upper);
        QCOMPARE(dialog.printer()->duplex(), QPrinter::DuplexNone);
        // Printing into a PDF file lets the test check the output without a printer.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        d.done(QDialog::Accepted); // keeps the printer as set here
    });
    session().reportTitle = QStringLiteral("Relatório dos Centros de Custos");
    findCommand(QStringLiteral("TFrm_Relatorio12"))();
    // The preview opened once, and the print dialog twice: setup was cancelled, so print asked for
    // a printer again.
    QCOMPARE(host.opened, (QStringList{"rpt::PreviewDialog", "QPrintDialog", "QPrintDialog"}));
    QVERIFY(messages.shown.isEmpty());
    // Over 1000 bytes means pages were actually printed into the file.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QVERIFY(findText(shown, 0, QStringLiteral("Total de Registros : 003")));
}

// The fields of a CSV line, a ";" inside quotes being part of its field.
int csvFieldCount(const QString& line) {
    // Fields are the semicolons outside quotes plus one, so an empty line counts as one field. A
    // doubled quote toggles twice and leaves the state as it was.
    int fields = 1;
    bool quoted = false;
    for (QChar c : line) {
        if (c == u'"') quoted = !quoted;
        if (c == u';' && !quoted) ++fields;
    }
    return fields;
}

void TestReports::csvSeparatesAndQuotes() {
    insertCentres(40);
    // A name holding the separator and quotes, which must be quoted and its quotes doubled.
    m_db->connection().execute(
        QStringLiteral("UPDATE CENTROSCUSTOS SET CENTRO = ? WHERE IDCENTRO = 2"),
        {QStringLiteral("OBRAS; \"NOVAS\"")});
    const Document doc = generate(*findListing(12));
    QCOMPARE(doc.pageCount(), 2);
    const QByteArray bytes = exported(doc, writeCsv);
    // The three bytes are the UTF-8 byte order mark. They are skipped before decoding, and lines
    // split on CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // UTF-8, as spreadsheets need to be told
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // 40 rows take two pages, but the column header and the frame are written only once.
    QCOMPARE(lines.count(QStringLiteral("Código;Centro de Custos")), 1); // headers once
    QCOMPARE(lines.filter(QStringLiteral("Pág.  1")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("Pág.  2")).size(), 0);
    QVERIFY(lines.contains(QStringLiteral("001;CENTRO 1")));
    // The field is wrapped in quotes and each inner quote doubled, so the ";" stays inside the
    // field.
    QVERIFY(lines.contains(QStringLiteral("002;\"OBRAS; \"\"NOVAS\"\"\"")));
    QVERIFY(lines.contains(QStringLiteral("040;CENTRO 40")));
    QCOMPARE(lines.filter(QStringLiteral("Total de Registros : 040")).size(), 1);
    const qsizetype header = lines.indexOf(QStringLiteral("Código;Centro de Custos"));
    // The first data row comes right after the column header line.
    QCOMPARE(lines.indexOf(QStringLiteral("001;CENTRO 1")), header + 1);
}

void TestReports::csvLinesKeepEmptyFields() {
    for (const char* sql :
         {"INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CNPJ) VALUES (1, 'EMPRESA', "
          "'11.222.333/0001-81')",
          "INSERT INTO FORNECEDORES (IDFORNECEDOR, FORNECEDOR, CPF) VALUES (2, 'PESSOA', "
          "'529.982.247-25')",
          "INSERT INTO FORNECEDORES (IDFORNECEDOR, CPF) VALUES (3, '111.444.777-35')"})
        m_db->connection().execute(QString::fromUtf8(sql));
    // Listing 14 lists suppliers with code, name, CPF and CNPJ. Each of the three rows leaves one
    // of these out.
    QStringList lines = QString::fromUtf8(exported(generate(*findListing(14)), writeCsv).mid(3))
                            .split(QStringLiteral("\r\n"));
    // The file ends with CRLF, so the split leaves an empty last element, which must be exactly
    // that.
    QCOMPARE(lines.takeLast(), QString());
    // Every other line, frame texts and summary included, must have four fields, so missing values
    // stay as empty fields.
    for (const QString& line : lines)
        QVERIFY2(csvFieldCount(line) == 4, qPrintable(line));
    QVERIFY(lines.contains(QStringLiteral("Código;Fornecedor / Vendedor;CPF;CNPJ")));
    QVERIFY(lines.contains(QStringLiteral("000001;EMPRESA;;11.222.333/0001-81")));
    QVERIFY(lines.contains(QStringLiteral("000002;PESSOA;529.982.247-25;")));
    QVERIFY(lines.contains(QStringLiteral("000003;;111.444.777-35;")));
}

void TestReports::clippedTextKeepsAGap() {
    // A text far longer than its box, and the next column's box right after it.
    Document doc;
    // A hand-built page of 100 by 20 mm with a single default font for the text to refer to.
    doc.pageSize = QSizeF(100, 20);
    doc.fonts << FontSpec{};
    doc.beginPage();
    // The text box runs from 10 to 30 mm across and 5 to 10 mm down, and 60 M's are far wider than
    // it. Colour 0xFF000000 is opaque black.
    doc.items.push_back(Primitive{Primitive::Kind::Text, 0, 0, 10, 5, 20, 5,
                                  doc.intern(QString(60, u'M')), 0xFF000000, 0, 0});
    // beginPage and endPage bracket the items and bands that belong to page 0.
    doc.bands.push_back(BandSpan{0, 1, 5, 5, BandKind::Detail});
    doc.endPage();
    // Painting at 10 pixels per millimetre turns mm bounds into pixel columns.
    constexpr int kPixelsPerMm = 10;
    QImage page(100 * kPixelsPerMm, 20 * kPixelsPerMm, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    paintPage(painter, doc, 0, QRectF(0, 0, page.width(), page.height()));
    painter.end();
    // Reports whether any pixel darker than mid-grey lies between the two mm bounds, within the
    // box's rows.
    const auto inked = [&](double fromMm, double toMm) {
        for (int x = int(fromMm * kPixelsPerMm); x < int(toMm * kPixelsPerMm); ++x)
            for (int y = 5 * kPixelsPerMm; y < 10 * kPixelsPerMm; ++y)
                if (qGray(page.pixel(x, y)) < 128) return true;
        return false;
    };
    QVERIFY(inked(10, 28));     // the text is printed, cut ...
    // Nothing is inked from 29.2 mm on, so clipping stops at least 0.8 mm short of the 30 mm edge
    // and ink never touches the next column.
    QVERIFY(!inked(29.2, 40)); // ... short of its box's right edge and beyond
}

void TestReports::textExportLaysOutLines() {
    insertCentres(40);
    const Document doc = generate(*findListing(12));
    const QString text = QString::fromUtf8(exported(doc, writeText));
    // Pages are separated by form feeds; 40 rows give two pages, each repeating the title and
    // column header.
    const QStringList pages = text.split(u'\f');
    QCOMPARE(pages.size(), 2);
    for (const QString& page : pages) {
        QVERIFY(page.contains(QStringLiteral("Relatório dos Centros de Custos")));
        QVERIFY(page.contains(QStringLiteral("Código")));
    }
    const QStringList lines = pages[0].split(u'\n');
    // Returns the first line whose trimmed text starts with the given prefix, or an empty string
    // when there is none.
    const auto line = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.trimmed().startsWith(start)) return l;
        return QString();
    };
    // Code centred in its column, name at the next column's left edge.
    const QString row = line(QStringLiteral("001"));
    QVERIFY(row.contains(QStringLiteral("001")));
    // The name starts at the same character column as its header, so positions in mm map to the
    // same column on every line.
    QCOMPARE(row.indexOf(QStringLiteral("CENTRO 1")),
             line(QStringLiteral("Código")).indexOf(QStringLiteral("Centro de Custos")));
    // The rule under the headers runs across the page as more than 150 dashes.
    QVERIFY(line(QStringLiteral("---")).count(u'-') > 150);
    QVERIFY(pages[0].indexOf(QStringLiteral("Pág.  1")) >= 0);
    QVERIFY(pages[1].contains(QStringLiteral("Total de Registros : 040")));
}

void TestReports::htmlIsOneSelfContainedFile() {
    insertCentres(40);
    const Document doc = generate(*findListing(12));
    const QByteArray html = exported(doc, writeHtml);
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    // The page is written in windows-1252, so the \xf3 and \xe1 bytes below are ó and á in that
    // encoding.
    QVERIFY(html.contains("<meta charset=\"windows-1252\">"));
    // Each page is one div of class pg: two pages, two divs.
    QCOMPARE(html.count("<div class=\"pg\">"), 2);
    QVERIFY(html.contains("data:image/jpeg;base64,"));
    QCOMPARE(html.count("base64,"), 1); // the emblem is embedded once for every page
    // No src, href or @import, so the file needs nothing else to display.
    QVERIFY(!html.contains("src=") && !html.contains("href=") && !html.contains("@import"));
    QVERIFY(html.contains("Relat\xf3rio dos Centros de Custos"));
    QVERIFY(html.contains(">P\xe1g.  2</div>"));
    QVERIFY(html.contains(">Total de Registros : 040</div>"));
    // Cells share style classes, each declared once; a row's cells use different ones.
    QStringList declared;
    // Each declaration ".kN{" is captured. Putting them in a set shows no class number is declared
    // twice.
    const QRegularExpression declaration(QStringLiteral("\\.k(\\d+)\\{"));
    for (const auto& m : declaration.globalMatch(QString::fromLatin1(html)))
        declared << m.captured(1);
    QCOMPARE(QSet<QString>(declared.begin(), declared.end()).size(), declared.size());
    // The code and name cells of row 001 sit side by side, and each has its own k class.
    const QRegularExpression row(QStringLiteral(
        "<div class=\"f\\d+ k(\\d+)\">001</div><div class=\"f\\d+ k(\\d+)\">CENTRO 1</div>"));
    const QRegularExpressionMatch cells = row.match(QString::fromLatin1(html));
    QVERIFY(cells.hasMatch());
    QVERIFY(cells.captured(1) != cells.captured(2));
    // Background rectangles carry their fill as inline style: green for shaded rows and silver for
    // the column header.
    QVERIFY(html.contains("\" style=\"background:#c0dcc0\"></div>")); // shaded rows
    QVERIFY(html.contains("\" style=\"background:#c0c0c0\"></div>")); // column header
    // Markup and characters outside windows-1252 cannot break the page.
    Document odd;
    odd.pageSize = QSizeF(297, 210);
    odd.fonts << FontSpec{};
    odd.beginPage();
    // Markup characters and a snowman (U+2603), which windows-1252 lacks.
    odd.items.push_back(Primitive{Primitive::Kind::Text, 0, 0, 10, 10, 20, 4,
                                  odd.intern(QStringLiteral("<b>&\u2603")), 0xFF000000, 0, 0});
    odd.bands.push_back(BandSpan{0, 1, 10, 4, BandKind::Detail});
    odd.endPage();
    // < > & become entities and the snowman a numeric reference, 0x2603 being 9731.
    QVERIFY(exported(odd, writeHtml).contains(">&lt;b&gt;&amp;&#9731;</div>"));
}

void TestReports::pdfEmbedsTheFont() {
    insertCentres(40);
    const Document doc = generate(*findListing(12));
    const QString path = m_out.filePath(QStringLiteral("centros.pdf"));
    int pagesTold = 0;
    // The callback is given the page just written. Returning true lets the export go on, and its
    // last call reports page 2.
    exportDocument(doc, path, Format::Pdf, [&](int page, int) {
        pagesTold = page;
        return true;
    });
    QCOMPARE(pagesTold, 2);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // "/Type /Page" also matches inside "/Type /Pages", so the page-tree entries are subtracted to
    // count actual pages.
    QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);
    QVERIFY(pdf.contains("LiberationSans"));
    // /FontFile2 shows a TrueType font program is embedded, not just named.
    QVERIFY(pdf.contains("/FontFile2"));
    QVERIFY(pdf.contains("/CreationDate"));
}

void TestReports::savedReportReloadsToTheSamePages() {
    insertCentres(50);
    const Document doc = generate(*findListing(12));
    const QString path = m_out.filePath(QStringLiteral("centros.trp"));
    // Format::Native is the format loadDocument reads back.
    exportDocument(doc, path, Format::Native);
    const Document loaded = loadDocument(path);
    // The loaded document equals the generated one, page texts and search hits included.
    QVERIFY(loaded == doc);
    QCOMPARE(loaded.pageCount(), 2);
    QCOMPARE(loaded.pageTexts(1), doc.pageTexts(1));
    QCOMPARE(loaded.find(QStringLiteral("CENTRO 45")), doc.find(QStringLiteral("CENTRO 45")));

    // The preview shows a loaded report in place of its own.
    Report other = listingReport(*findListing(19), QStringLiteral("Outro"));
    other.open(m_db->connection());
    // The preview belongs to listing 19, but after loadFrom it shows the loaded document and takes
    // its title.
    PreviewDialog preview(other);
    QVERIFY(preview.loadFrom(path));
    QVERIFY(preview.document() == doc);
    QCOMPARE(preview.windowTitle(), doc.title);
}

void TestReports::saveOffersPdfFirstAndWritesTheChosenFormat() {
    insertCentres(3);
    Report report = opened(*findListing(12));
    PreviewDialog preview(report);
    ScriptedHost host;
    ScriptedMessages messages;
    struct Case {
        QString file;
        // The filter matters only when the name has no extension: "lista" with filter 2 is saved
        // as lista.csv, while lista.txt is written as text whatever filter 0 says.
        int filter; // chosen in the box when the name carries no extension
    };
    const QList<Case> cases = {
        {QStringLiteral("sem_extensao"), 0},
        {QStringLiteral("lista"), 2},
        {QStringLiteral("lista.txt"), 0},
        {QStringLiteral("lista.html"), 0},
    };
    for (const Case& k : cases) {
        // The handler reads k by reference. That holds because save opens the dialog, and so runs
        // the handler, within the same iteration.
        host.then([&](QDialog& d) {
            auto& box = dynamic_cast<QFileDialog&>(d);
            QCOMPARE(box.acceptMode(), QFileDialog::AcceptSave);
            // PDF is the first of the five filters, so a name without an extension and no other
            // choice becomes sem_extensao.pdf.
            QVERIFY(box.nameFilters().first().contains(QStringLiteral("*.pdf")));
            QCOMPARE(box.nameFilters().size(), 5);
            box.selectNameFilter(box.nameFilters()[k.filter]);
            box.selectFile(m_out.filePath(k.file));
            d.accept();
        });
        preview.save();
    }
    QVERIFY(messages.shown.isEmpty());
    const auto read = [&](const QString& name) {
        QFile f(m_out.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QVERIFY(read(QStringLiteral("sem_extensao.pdf")).startsWith("%PDF-"));
    // Rows in the CSV end with CRLF.
    QVERIFY(read(QStringLiteral("lista.csv")).contains("\r\n003;CENTRO 3\r\n"));
    QVERIFY(read(QStringLiteral("lista.txt")).contains("CENTRO 3"));
    QVERIFY(read(QStringLiteral("lista.html")).startsWith("<!DOCTYPE html>"));

    // Saving over an existing file asks first; "No" leaves it alone.
    messages.answer(false);
    host.then([&](QDialog& d) {
        auto& box = dynamic_cast<QFileDialog&>(d);
        box.selectFile(m_out.filePath(QStringLiteral("lista.html")));
        d.accept();
    });
    preview.save();
    QCOMPARE(messages.asked.size(), 1);
    QVERIFY(
        messages.asked[0].startsWith(QStringLiteral("Atenção, o arquivo lista.html já existe.")));
    // The file is still the earlier HTML, so refusing the question left it untouched.
    QVERIFY(read(QStringLiteral("lista.html")).startsWith("<!DOCTYPE html>"));
}

void TestReports::loadingAForeignFileIsRefused() {
    Report report = opened(*findListing(12));
    PreviewDialog preview(report);
    const Document before = preview.document();
    ScriptedMessages messages;
    QFile bad(m_out.filePath(QStringLiteral("ruim.trp")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Half a serialized document stands for a damaged file; nada.trp does not exist at all.
    QByteArray bytes = before.serialize();
    bytes.truncate(bytes.size() / 2);
    bad.write(bytes);
    bad.close();
    for (const QString& file :
         {m_out.filePath(QStringLiteral("ruim.trp")), m_out.filePath(QStringLiteral("nada.trp"))}) {
        QVERIFY(!preview.loadFrom(file));
        // After each refused load, the preview still shows its own document.
        QVERIFY(preview.document() == before);
    }
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(messages.shown[0].startsWith(QStringLiteral("Atenção, o arquivo ")));

    // A PDF that cannot be written is told, never taken for saved.
    messages.clear();
    const QString full = m_out.filePath(QStringLiteral("previa_cheia.pdf"));
    // Writing to /dev/full fails with "no space left", so the PDF write fails through the link.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), full));
    // saveTo reports the failure and shows a single message naming the full path.
    QVERIFY(!preview.saveTo(full, Format::Pdf));
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("Atenção, não foi possível gravar o arquivo %1.").arg(full)});
}

void TestReports::headlessExportWritesTheSameFiles() {
    insertCentres(45);
    // The program runs with the compiled profile and the session's default exercise.
    setUpProfile();
    Report report = opened(*findListing(12));
    const Document doc = report.generate();
    setUpProfile(1);
    // The embedded engine holds the file for one process at a time.
    m_dm->QuillonConnection.close();
    m_db->connection().close();

    const auto admin = [&](const QStringList& args) {
        QProcess p;
        // TESSARA_ADMIN must expand to a string literal, as QStringLiteral requires. Arguments are
        // the report number, the database path and the output file, whose extension chooses the
        // format.
        p.start(QStringLiteral(TESSARA_ADMIN), QStringList{QStringLiteral("report")} + args);
        // Waits up to two minutes, then returns the exit code and standard error.
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    for (const auto& [suffix, writer] :
         {std::pair{QStringLiteral("txt"), &writeText}, std::pair{QStringLiteral("csv"), &writeCsv},
          std::pair{QStringLiteral("html"), &writeHtml}}) {
        const QString out = m_out.filePath(QStringLiteral("headless.") + suffix);
        const auto [code, errors] = admin({QStringLiteral("12"), m_db->path(), out});
        QCOMPARE(code, 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Text, CSV and HTML from the tool must match the in-process exports byte for byte.
        QCOMPARE(f.readAll(), exported(doc, writer));
    }
    const QString pdf = m_out.filePath(QStringLiteral("headless.pdf"));
    QCOMPARE(admin({QStringLiteral("12"), m_db->path(), pdf}).first, 0);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The PDF is checked only by its page count.
    QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);

    // An existing file is replaced only with --force; a write that fails is told, never
    // reported as done.
    const auto [again, refusal] = admin({QStringLiteral("12"), m_db->path(), pdf});
    QCOMPARE(again, 1);
    QVERIFY2(refusal.contains(QStringLiteral("--force")), qPrintable(refusal));
    QCOMPARE(admin({QStringLiteral("12"), m_db->path(), pdf, QStringLiteral("--force")}).first,
             0);
    const QString full = m_out.filePath(QStringLiteral("cheio.pdf"));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), full));
    const auto [fullCode, fullErrors] =
        admin({QStringLiteral("12"), m_db->path(), full, QStringLiteral("--force")});
    QCOMPARE(fullCode, 1);
    QVERIFY2(fullErrors.contains(QStringLiteral("não foi possível gravar")),
             qPrintable(fullErrors));
    // /dev/full must still be the device, not a regular file, so the tool wrote through the link
    // and did not replace its target.
    QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile()); // the device written, not replaced

    // Refusals: unknown report, unknown format, a parameter the report does not take.
    for (const QStringList& args :
         {QStringList{"99", m_db->path(), pdf}, QStringList{"12", m_db->path(), "lista.doc"},
          QStringList{"12", m_db->path(), pdf, "--param", "1"}}) {
        const auto [code, errors] = admin(args);
        QCOMPARE(code, 1);
        QVERIFY2(errors.contains(QStringLiteral("Erro: ")), qPrintable(errors));
    }
}

void TestReports::failuresAreToldAndNothingIsPrinted() {
    ScriptedMessages messages;
    ScriptedHost host;
    // A main query that cannot be read: no preview, the user is told.
    m_db->connection().execute(QStringLiteral("DROP TABLE CENTROSCUSTOS"));
    session().reportTitle = QStringLiteral("Relatório dos Centros de Custos");
    findCommand(QStringLiteral("TFrm_Relatorio12"))();
    QVERIFY(host.opened.isEmpty());
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("Atenção, não foi possível abrir o relatório.")});

    // A nested query that fails on a later page: the pages built so far are neither printed
    // nor saved.
    messages.clear();
    for (int i = 1; i <= 150; ++i)
        m_db->connection().execute(
            QStringLiteral("INSERT INTO GRUPOBI (IDGRUPOBI, GRUPOBI) VALUES (?, 'G')"), {i});
    Listing l;
    l.sql = QStringLiteral("SELECT A.IDGRUPOBI, A.GRUPOBI FROM GRUPOBI A ORDER BY A.IDGRUPOBI");
    l.columns = {
        {QStringLiteral("Código"), QStringLiteral("IDGRUPOBI"), 15.9, Qt::AlignHCenter, {}}};
    // At IDGRUPOBI 100 the divisor is zero, so the nested query fails on the hundredth main row,
    // after the pages of the earlier rows already exist.
    l.nested = {QStringLiteral("SELECT A.GRUPOBI FROM GRUPOBI A WHERE A.IDGRUPOBI = :IDGRUPOBI "
                               "AND 1 / (A.IDGRUPOBI - 100) = 0"),
                QStringLiteral("IDGRUPOBI")};
    Report report = listingReport(l, QStringLiteral("Falha"));
    report.open(m_db->connection());
    PreviewDialog preview(report);
    // Pages built before the failure exist, since generation is not yet finished.
    QVERIFY(preview.document().pageCount() >= 1);
    // finishGeneration returns false and shows one message.
    QVERIFY(!preview.finishGeneration());
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("Atenção, não foi possível gerar o relatório.")});
    const QString pdf = m_out.filePath(QStringLiteral("incompleto.pdf"));
    // saveTo refuses an incomplete document and does not even create the file.
    QVERIFY(!preview.saveTo(pdf, Format::Pdf));
    QVERIFY(!QFileInfo::exists(pdf));
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestReports)
#include "test_reports.moc"

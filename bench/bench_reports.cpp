// Report engine benchmark: a listing of every movable asset of a large register in the
// standard frame, timed from the query to each export. Run by hand:
//   tessara-admin seed-bench /tmp/bench.fdb --movables 100000 --realestate 0
//   bench_reports /tmp/bench.fdb
#include "core/profile.h"
#include "core/session.h"
#include "reports/export.h"
#include "reports/page_view.h"
#include "reports/preview_dialog.h"
#include "reports/report.h"
#include "reports/standard_frame.h"

#include "bench/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

using namespace rpt;

namespace {

// Every report line goes to standard output through this stream.
QTextStream out(stdout);

// The layout of the movable-asset listing with its value total.
Listing movableListing() {
    // These are shorthands for the column alignments below.
    const Qt::Alignment C = Qt::AlignHCenter, L = Qt::AlignLeft, R = Qt::AlignRight;
    Listing l;
    l.number = 24;
    l.title = QStringLiteral("Relatório dos Bens Móveis");
    l.sql = QStringLiteral(
        "SELECT A.IDBEMM, A.TOMBAMENTO, A.BEM, A.IDGRUPOBM, A.IDTIPOA, A.IDFORNECEDOR, "
        "A.I_ESPECIE, A.IDRECURSO, A.MARCA, A.MODELO, A.NUMERO_SERIE, A.ANO_MODELO, "
        "A.ANO_FABRICACAO, A.COR, A.PLACA, A.N_VALORATUAL FROM BENSMOVEIS A ORDER BY A.IDBEMM");
    // Each column gives its header, source field, width, alignment and format. The query also
    // selects fields that no column shows, such as IDGRUPOBM and COR.
    l.columns = {
        {QStringLiteral("Código"), QStringLiteral("IDBEMM"), 15.9, C, QStringLiteral("000")},
        {QStringLiteral("Tombamento"), QStringLiteral("TOMBAMENTO"), 17.5, C, {}},
        {QStringLiteral("Bem"), QStringLiteral("BEM"), 52.9, L, {}},
        {QStringLiteral("Marca"), QStringLiteral("MARCA"), 26.5, L, {}},
        {QStringLiteral("Modelo"), QStringLiteral("MODELO"), 45.0, L, {}},
        {QStringLiteral("Número de Série"), QStringLiteral("NUMERO_SERIE"), 26.5, C, {}},
        {QStringLiteral("Ano Modelo"), QStringLiteral("ANO_MODELO"), 15.9, C, {}},
        {QStringLiteral("Ano Fabricação"), QStringLiteral("ANO_FABRICACAO"), 15.9, C, {}},
        {QStringLiteral("Placa"), QStringLiteral("PLACA"), 21.2, C, {}},
        {QStringLiteral("Valor Atual"), QStringLiteral("N_VALORATUAL"), 29.9, R,
         QStringLiteral("###,###,##0.00")}};
    l.dataPoints = 6;
    l.captionPoints = 6;
    // The total is taken from the same field as the last column, Valor Atual.
    l.totalField = QStringLiteral("N_VALORATUAL");
    return l;
}

// Guards against zero time. For example, 5000 pages in 2000 ms gives 2500 pages per second.
double perSecond(qint64 count, qint64 ms) {
    return ms > 0 ? count * 1000.0 / ms : 0;
}

// The label gets 44 columns, the milliseconds 10 and the rate 26; then the width is reset so the
// target is printed unpadded.
void line(const QString& what, qint64 ms, const QString& rate, const QString& target) {
    out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(10) << Qt::right << ms
        << qSetFieldWidth(0) << " ms  " << qSetFieldWidth(26) << Qt::left << rate
        << qSetFieldWidth(0) << target << Qt::endl;
}

// ru_maxrss is a peak in kilobytes, so dividing by 1024 gives whole megabytes. The value never
// falls between calls.
qint64 peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const auto argument = bench::databaseArgument(argc, argv, "bench_reports");
    if (!argument) return 2;
    setUpProfile();
    const Listing listing = movableListing();
    // The title is stored in the session before the report is built from the listing.
    session().reportTitle = listing.title;
    Report report = listingReport(listing, listing.title);
    db::Connection connection;
    connection.open(*argument);
    QElapsedTimer t;

    t.start();
    // queryMs covers only reading the query into the report's data.
    report.open(connection);
    const qint64 queryMs = t.elapsed();
    const qint64 rows = report.data().main.rows.size();
    // This is the peak reached so far, taken before pages are generated and exports run.
    const qint64 afterQueryMb = peakMegabytes();

    t.restart();
    // The query is already loaded, so buildMs measures page building alone.
    const Document doc = report.generate();
    const qint64 buildMs = t.elapsed();
    const int pages = doc.pageCount();

    // First page shown: the preview builds pages until the first is complete, then paints.
    t.restart();
    qint64 firstPageMs = 0;
    {
        // The dialog is scoped so it is destroyed before the exports begin.
        PreviewDialog preview(report);
        preview.resize(1280, 960);
        preview.show();
        // grab forces the viewport to paint, so firstPageMs ends only once the first page has been
        // drawn.
        preview.view()->viewport()->grab();
        firstPageMs = t.elapsed();
    }

    QTemporaryDir dir;
    // Each format writes lista.<suffix> into the temporary directory from the already built
    // document, so only the export itself is timed.
    const auto exportTime = [&](Format format) {
        QElapsedTimer e;
        e.start();
        exportDocument(doc, dir.filePath(QStringLiteral("lista.") + suffixOf(format)), format);
        return e.elapsed();
    };
    const qint64 pdfMs = exportTime(Format::Pdf);
    const qint64 textMs = exportTime(Format::Text);
    const qint64 csvMs = exportTime(Format::Csv);
    const qint64 htmlMs = exportTime(Format::Html);
    const qint64 nativeMs = exportTime(Format::Native);

    out << "Listagem de " << rows << " bens móveis, " << pages << " páginas, " << doc.items.size()
        << " primitivas, " << doc.strings.size() << " textos distintos" << Qt::endl
        << Qt::endl;
    const auto pps = [&](qint64 ms) {
        return QStringLiteral("%1 páginas/s").arg(qRound(perSecond(pages, ms)));
    };
    const auto rps = [&](qint64 ms) {
        return QStringLiteral("%1 linhas/s").arg(qRound(perSecond(rows, ms)));
    };
    line(QStringLiteral("Consulta lida inteira"), queryMs, rps(queryMs), QString());
    // The "with query" line below adds queryMs, so both lines are measured against the same
    // target.
    line(QStringLiteral("Modelo de páginas (sem a consulta)"), buildMs, pps(buildMs),
         QStringLiteral("meta >= 2.500 páginas/s"));
    line(QStringLiteral("Modelo de páginas (com a consulta)"), queryMs + buildMs,
         pps(queryMs + buildMs), QStringLiteral("meta >= 2.500 páginas/s"));
    line(QStringLiteral("Primeira página na visualização"), firstPageMs, QString(),
         QStringLiteral("meta < 500 ms"));
    line(QStringLiteral("Primeira página (com a consulta)"), queryMs + firstPageMs, QString(),
         QStringLiteral("meta < 500 ms"));
    line(QStringLiteral("PDF"), pdfMs, pps(pdfMs), QStringLiteral("meta >= 150 páginas/s"));
    line(QStringLiteral("Texto"), textMs, rps(textMs), QStringLiteral("meta >= 200.000 linhas/s"));
    line(QStringLiteral("CSV"), csvMs, rps(csvMs), QStringLiteral("meta >= 200.000 linhas/s"));
    line(QStringLiteral("HTML"), htmlMs, rps(htmlMs), QStringLiteral("meta >= 200.000 linhas/s"));
    line(QStringLiteral("Formato próprio (salvar)"), nativeMs, pps(nativeMs), QString());
    // Read after all exports, so this is the peak over the whole run.
    out << Qt::endl
        << "Memória: " << afterQueryMb << " MB após a consulta, pico " << peakMegabytes()
        << " MB (meta < 300 MB)" << Qt::endl;
    // The files still exist because dir lives until main returns. Sizes are truncated to whole
    // kilobytes.
    for (Format f : {Format::Pdf, Format::Text, Format::Csv, Format::Html, Format::Native})
        out << "  lista." << suffixOf(f) << ": "
            << QFileInfo(dir.filePath(QStringLiteral("lista.") + suffixOf(f))).size() / 1024
            << " KB" << Qt::endl;
    return 0;
}

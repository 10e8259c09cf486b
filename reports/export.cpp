/*
 * Maps file suffixes to formats and sends a document to one of them. PDF and printing paint it on
 * an A4 page with no margins, the text formats go to their writers, and the native format is the
 * serialized bytes. exportDocument writes regular files through QSaveFile and existing non-regular
 * files in place. loadDocument reads a whole file and deserializes it.
 */
#include "reports/export.h"

#include "reports/paint.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <stdexcept>

namespace rpt {

std::optional<Format> formatForFile(const QString& path) {
    // Compares the text after the last dot, case-insensitively: "Report.PDF" gives Pdf and
    // "a.tar.csv" gives Csv.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return Format::Pdf;
    if (suffix == QLatin1String("txt")) return Format::Text;
    if (suffix == QLatin1String("csv")) return Format::Csv;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return Format::Html;
    if (suffix == QLatin1String("trp")) return Format::Native;
    return std::nullopt;
}

// Html always gives "html", never "htm".
QString suffixOf(Format format) {
    switch (format) {
    case Format::Pdf:
        return QStringLiteral("pdf");
    case Format::Text:
        return QStringLiteral("txt");
    case Format::Csv:
        return QStringLiteral("csv");
    case Format::Html:
        return QStringLiteral("html");
    case Format::Native:
        return QStringLiteral("trp");
    }
    return {};
}

namespace {

// Uses A4 in the document's orientation, whatever pageSize holds; zero margins keep the millimetre
// coordinates measured from the paper's corner.
QPageLayout layoutOf(const Document& doc) {
    return QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

bool writePdf(const Document& doc, QIODevice& out, const PageProgress& progress) {
    bool stopped = false;
    QPdfWriter writer(&out);
    writer.setPageLayout(layoutOf(doc));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Tessara"));
    writer.setTitle(doc.title);
    // Records whether the progress asked to stop; without a progress the painting never stops.
    paintDocument(writer, doc, [&](int page, int pages) {
        stopped = progress && !progress(page, pages);
        return !stopped;
    });
    return !stopped;
}

void printDocument(const Document& doc, QPrinter& printer, const PageProgress& progress) {
    // Full-page mode puts the origin at the paper's corner rather than at the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc));
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(doc.title);
    paintDocument(printer, doc, progress);
}

namespace {

// False when the progress stopped the writing.
bool writeFormat(const Document& doc, Format format, QIODevice& out,
                 const PageProgress& progress) {
    // Only PDF can be stopped; every other format returns true.
    switch (format) {
    case Format::Pdf:
        return writePdf(doc, out, progress);
    case Format::Text:
        writeText(doc, out);
        break;
    case Format::Csv:
        writeCsv(doc, out);
        break;
    case Format::Html:
        writeHtml(doc, out);
        break;
    case Format::Native:
        if (out.write(doc.serialize()) < 0) throw std::runtime_error("write failed");
        break;
    }
    return true;
}

} // namespace

void exportDocument(const Document& doc, const QString& path, Format format,
                    const PageProgress& progress) {
    const std::runtime_error failed("cannot write " + path.toStdString());
    // canonicalFilePath is empty for a path that does not exist yet, so a new file skips this
    // branch and goes through QSaveFile.
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    if (target.exists() && !target.isFile()) {
        // A device or a pipe is written as it is: it can be neither replaced nor renamed.
        QFile device(target.filePath());
        if (!device.open(QIODevice::WriteOnly)) throw failed;
        writeFormat(doc, format, device, progress);
        // Both a failed flush and any error left on the device count as failure.
        if (!device.flush() || device.error() != QFileDevice::NoError) throw failed;
        return;
    }
    // Every file goes to a temporary one that replaces the old file only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw failed;
    if (!writeFormat(doc, format, file, progress)) {
        file.cancelWriting(); // stopped by the user: the old file stays as it was
        return;
    }
    // commit replaces the old file with the temporary one; on failure the old file stays.
    if (!file.commit()) throw failed;
}

Document loadDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    // deserialize throws std::runtime_error when the bytes are not a valid document.
    return Document::deserialize(file.readAll());
}

} // namespace rpt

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
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return Format::Pdf;
    if (suffix == QLatin1String("txt")) return Format::Text;
    if (suffix == QLatin1String("csv")) return Format::Csv;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return Format::Html;
    if (suffix == QLatin1String("trp")) return Format::Native;
    return std::nullopt;
}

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

QPageLayout layoutOf(const Document& doc) {
    return QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

void writePdf(const Document& doc, const QString& path, const PageProgress& progress) {
    QPdfWriter writer(path);
    writer.setPageLayout(layoutOf(doc));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Tessara"));
    writer.setTitle(doc.title);
    paintDocument(writer, doc, progress);
}

void printDocument(const Document& doc, QPrinter& printer, const PageProgress& progress) {
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc));
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(doc.title);
    paintDocument(printer, doc, progress);
}

void exportDocument(const Document& doc, const QString& path, Format format,
                    const PageProgress& progress) {
    if (format == Format::Pdf) {
        writePdf(doc, path, progress);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    switch (format) {
    case Format::Text:
        writeText(doc, file);
        break;
    case Format::Csv:
        writeCsv(doc, file);
        break;
    case Format::Html:
        writeHtml(doc, file);
        break;
    case Format::Native:
        file.write(doc.serialize());
        break;
    case Format::Pdf:
        break;
    }
    if (!file.commit()) throw std::runtime_error("cannot write " + path.toStdString());
}

Document loadDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return Document::deserialize(file.readAll());
}

} // namespace rpt

#pragma once

#include "reports/document.h"

#include <functional>
#include <optional>

class QIODevice;
class QPrinter;

namespace rpt {

enum class Format { Pdf, Text, Csv, Html, Native };

// The format a file name's extension names (pdf, txt, csv, html or htm, and our own
// "trp"), or nothing.
std::optional<Format> formatForFile(const QString& path);
QString suffixOf(Format format);

// Told the pages written so far; returns false to stop.
using PageProgress = std::function<bool(int page, int pages)>;

// Plain text: each printed line of each page, texts at their columns; pages separated by
// a form feed. UTF-8.
void writeText(const Document& doc, QIODevice& out);
// CSV: one record per printed line, fields separated by ";" and quoted when they hold
// ";", quotes or line breaks; every record has the column header's fields, each text in
// the field under whose title it is printed. The page and column headers are written once.
// UTF-8 with a byte-order mark.
void writeCsv(const Document& doc, QIODevice& out);
// One self-contained HTML file: every page positioned as printed, pictures embedded,
// windows-1252 with character references for anything else.
void writeHtml(const Document& doc, QIODevice& out);
// PDF: A4 in the document's orientation, Liberation Sans embedded. False when the
// progress stopped it.
bool writePdf(const Document& doc, QIODevice& out, const PageProgress& progress = {});
// One copy, no duplex, whole-page painting; prints the document as it is.
void printDocument(const Document& doc, QPrinter& printer, const PageProgress& progress = {});

// Writes the document in the given format through a temporary file that replaces the
// old one only when complete; throws std::runtime_error when the file cannot be written.
// Stopped by the progress, it leaves the old file as it was.
void exportDocument(const Document& doc, const QString& path, Format format,
                    const PageProgress& progress = {});
// Reads a file saved in our own format; throws std::runtime_error when it is not one.
Document loadDocument(const QString& path);

} // namespace rpt

// tessara-admin report: runs a catalogued report without a window and writes its pages in
// the format the output file's extension names.
#include "tools/admin.h"

#include "reports/catalogue.h"
#include "reports/export.h"
#include "reports/filter_dialog.h"
#include "reports/report.h"

#include <QFileInfo>

namespace admin {

namespace {

// Expects NÚMERO BANCO SAÍDA in that order, with --param VALOR and --force anywhere among them.
// Every check that needs no database runs before the database is opened.
int report(const QStringList& args) {
    const QString name = QStringLiteral("report");
    QStringList positional;
    QString parameter;
    bool hasParameter = false;
    bool force = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--param")) {
            // --param as the last argument has no value and is refused.
            if (i + 1 >= args.size())
                return fail(QStringLiteral("informe o valor após --param.")), usage(name);
            parameter = args[++i];
            hasParameter = true;
        } else if (args[i] == QLatin1String("--force")) {
            force = true;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return fail(QStringLiteral("argumento inesperado: %1").arg(args[i])), usage(name);
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 3) return usage(name);
    bool ok = false;
    const int number = positional[0].toInt(&ok);
    // A report number that is not an integer skips the catalogue lookup and gets the same
    // not-found error.
    const rpt::Listing* listing = ok ? rpt::findListing(number) : nullptr;
    if (!listing)
        return fail(QStringLiteral("não há relatório número %1 no catálogo.").arg(positional[0]));
    const QString database = positional[1];
    // The output path is made absolute, so the messages and the export name the same full path.
    const QString output = QFileInfo(positional[2]).absoluteFilePath();
    const std::optional<rpt::Format> format = rpt::formatForFile(output);
    // Native is refused as an output format, leaving only the four named in the message.
    if (!format || *format == rpt::Format::Native)
        return fail(
            QStringLiteral("a saída deve terminar em .pdf, .txt, .csv ou .html: %1").arg(output));
    // A listing takes a parameter exactly when its SQL contains ":UM" in any case. --param must
    // then be given, and is refused otherwise.
    const bool needsParameter = listing->sql.contains(QLatin1String(":UM"), Qt::CaseInsensitive);
    if (needsParameter && !hasParameter)
        return fail(QStringLiteral("o relatório %1 precisa de --param VALOR.").arg(number));
    if (!needsParameter && hasParameter)
        return fail(QStringLiteral("o relatório %1 não recebe --param.").arg(number));
    // An existing output is replaced only when asked for: it may be the only copy of an
    // earlier report.
    if (!force && (QFileInfo::exists(output) || QFileInfo(output).isSymLink()))
        return fail(QStringLiteral("o arquivo %1 já existe; use --force para substituí-lo.")
                        .arg(output));
    // Unless the listing declares a text parameter, the value must parse as an integer after
    // trimming: "  42 " passes and "42a" does not.
    if (needsParameter && !listing->textParameter) {
        bool isNumber = false;
        parameter.trimmed().toLongLong(&isNumber);
        if (!isNumber)
            return fail(QStringLiteral("o relatório %1 recebe em --param um código numérico, "
                                       "não \"%2\".")
                            .arg(number)
                            .arg(parameter));
    }
    // This command accepts only a local file as the database.
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("o banco de dados %1 não existe.").arg(database));

    db::Connection connection;
    // The report sits in an optional because it is built inside the try, once the connection is
    // open and the heading known.
    std::optional<rpt::Report> run;
    try {
        // Opening the database, working out the heading (headingFor reads the connection) and
        // running the query share one handler; any database error there is reported as failure to
        // read the report.
        connection.open(database);
        // The same heading as the dialog would print for the record; a listing whose
        // parameter is no record (a month) names it in its own words.
        const QString heading = !needsParameter ? QString()
                                : !listing->parameterHeading.isEmpty()
                                    ? listing->parameterHeading.arg(parameter)
                                    : rpt::headingFor(number, parameter, connection);
        run.emplace(rpt::listingReport(*listing, listing->title, heading));
        // Without --param the parameter passed is an empty text.
        run->open(connection, parameter);
    } catch (const db::Error& e) {
        return fail(QStringLiteral("não foi possível ler o relatório %1 do banco de dados %2: %3")
                        .arg(number)
                        .arg(database, reason(e, database)));
    }
    try {
        // Generating the pages and writing the file share one handler; any std::exception there is
        // reported as failure to write the output.
        const rpt::Document doc = run->generate();
        rpt::exportDocument(doc, output, *format);
        // The record count is the number of main dataset rows; records and pages each print with
        // singular or plural wording.
        const qint64 rows = run->data().main.rows.size();
        out() << "Relatório " << number << " (" << listing->title << "): " << admin::number(rows)
              << (rows == 1 ? " registro, " : " registros, ") << admin::number(doc.pageCount())
              << (doc.pageCount() == 1 ? " página" : " páginas") << ", gravado em " << output
              << Qt::endl;
    } catch (const std::exception&) {
        return fail(QStringLiteral("não foi possível gravar %1.").arg(output));
    }
    return 0;
}

const Registration registration{
    {QStringLiteral("report"), QStringLiteral("NÚMERO BANCO SAÍDA [--param VALOR] [--force]"),
     QStringLiteral("grava um relatório do catálogo sem abrir janela; o formato (pdf, txt, csv "
                    "ou html) vem da extensão da saída; um arquivo existente só é substituído "
                    "com --force"),
     &report}};

} // namespace

} // namespace admin

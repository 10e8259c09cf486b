// tessara-admin term: writes the transfer term of one authorization without a window, in
// the format the output file's extension names.
#include "tools/admin.h"

#include "reports/export.h"
#include "transfers/transfer_term.h"

#include <QFileInfo>

namespace admin {

namespace {

// Takes exactly four arguments: moveis or imoveis (any case), the authorization number, the
// database file and the output file.
int term(const QStringList& args) {
    const QString name = QStringLiteral("term");
    if (args.size() != 4) return usage(name);
    const QString kindText = args[0].toLower();
    if (kindText != QLatin1String("moveis") && kindText != QLatin1String("imoveis"))
        return fail(QStringLiteral("o termo deve ser moveis ou imoveis: %1").arg(args[0])),
               usage(name);
    const transfers::TermKind kind = kindText == QLatin1String("moveis")
                                         ? transfers::TermKind::Moveis
                                         : transfers::TermKind::Imoveis;
    bool ok = false;
    const int number = args[1].toInt(&ok);
    // The authorization number must be a positive integer.
    if (!ok || number <= 0)
        return fail(QStringLiteral("número de autorização inválido: %1").arg(args[1]));
    const QString database = args[2];
    const QString output = QFileInfo(args[3]).absoluteFilePath();
    const std::optional<rpt::Format> format = rpt::formatForFile(output);
    if (!format || *format == rpt::Format::Native)
        return fail(
            QStringLiteral("a saída deve terminar em .pdf, .txt, .csv ou .html: %1").arg(output));
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("o banco de dados %1 não existe.").arg(database));

    // The number is shown zero-padded to six digits: 42 prints as 000042.
    const QString shown = QStringLiteral("%1").arg(number, 6, 10, QChar(u'0'));
    db::Connection connection;
    // Building the report needs no connection; opening the database and reading the authorization
    // happen inside the handler below.
    rpt::Report run = transfers::termReport(kind, transfers::termInputs());
    try {
        connection.open(database);
        // The authorization number is the report's parameter, passed as plain decimal text.
        run.open(connection, QString::number(number));
    } catch (const db::Error& e) {
        return fail(QStringLiteral("não foi possível ler a autorização %1 do banco de dados %2: %3")
                        .arg(shown, database, reason(e, database)));
    }
    // A term of a number that no authorization carries would be a blank form.
    if (run.data().main.rows.isEmpty())
        return fail(QStringLiteral("não há autorização da transferência %1 no banco de dados %2.")
                        .arg(shown, database));
    try {
        const rpt::Document doc = run.generate();
        rpt::exportDocument(doc, output, *format);
        qint64 assets = 0;
        // Each sub-detail band is one asset line; the comparison adds 1 for each such band and 0
        // for every other band.
        for (const rpt::BandSpan& band : doc.bands)
            assets += band.kind == rpt::BandKind::SubDetail;
        out() << transfers::termTitle(kind) << " da autorização " << shown << ": "
              << admin::number(assets) << (assets == 1 ? " bem, " : " bens, ")
              << admin::number(doc.pageCount()) << (doc.pageCount() == 1 ? " página" : " páginas")
              << ", gravado em " << output << Qt::endl;
    } catch (const std::exception&) {
        // Any failure while generating the pages or exporting them is reported as failure to write
        // the output.
        return fail(QStringLiteral("não foi possível gravar %1.").arg(output));
    }
    return 0;
}

const Registration registration{
    {QStringLiteral("term"), QStringLiteral("moveis|imoveis NÚMERO BANCO SAÍDA"),
     QStringLiteral("grava o termo de transferência de uma autorização sem abrir janela; o "
                    "formato (pdf, txt, csv ou html) vem da extensão da saída"),
     &term}};

} // namespace

} // namespace admin

// Asset reports on a large register: the first page of the current-department reports 40
// and 47 and of the full movable listing 24, against isql-fb fetching the same statement.
// Run by hand:
//   tessara-admin seed-bench /tmp/bench.fdb --movables 100000 --realestate 5000
//   bench_asset_reports /tmp/bench.fdb
#include "core/profile.h"
#include "core/session.h"
#include "reports/catalogue.h"
#include "reports/page_view.h"
#include "reports/preview_dialog.h"
#include "reports/report.h"

#include "bench/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace rpt;

namespace {

QTextStream out(stdout);

// Wall time of isql-fb reading every row of the statement (output thrown away), less the
// time isql-fb takes to start, attach and run a one-row query.
qint64 isqlMs(const QString& database, const QString& sql) {
    QTemporaryDir dir;
    const auto run = [&](const QString& statement) {
        const QString script = dir.filePath(QStringLiteral("q.sql"));
        QFile f(script);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(("SET HEADING OFF;\n" + statement + ";\n").toUtf8());
        f.close();
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("isql-fb"),
                {QStringLiteral("-u"), QStringLiteral("SYSDBA"), QStringLiteral("-p"),
                 QStringLiteral("masterkey"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
                 QStringLiteral("-i"), script, database});
        p.waitForFinished(600000);
        return t.elapsed();
    };
    const qint64 start = run(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    return std::max<qint64>(0, run(sql) - start);
}

struct Timing {
    qint64 rows = 0;
    qint64 queryMs = 0;
    qint64 firstPageMs = 0;
};

// The way the menu runs it: the query read whole, then the preview up to its first page.
Timing ours(const QString& database, const Listing& listing, const QString& parameter) {
    Timing timing;
    db::Connection connection;
    connection.open(database);
    QElapsedTimer t;
    t.start();
    Report report =
        listingReport(listing, listing.title,
                      parameter.isEmpty() ? QString() : QStringLiteral("Filtro : ") + parameter);
    report.open(connection, parameter);
    timing.queryMs = t.elapsed();
    timing.rows = report.data().main.rows.size();
    PreviewDialog preview(report);
    preview.resize(1280, 960);
    preview.show();
    preview.view()->viewport()->grab();
    timing.firstPageMs = t.elapsed();
    return timing;
}

// The busiest department (current assets) and its budget unit.
std::pair<QString, QString> busiestDepartment(const QString& database) {
    db::Connection connection;
    connection.open(database);
    const auto rows = connection.query(
        QStringLiteral("SELECT FIRST 1 A.S_IDDEPARTAMENTO, C.IDUNIDADE, COUNT(*) FROM "
                       "SP_DEPARTAMENTOATUAL_BM A LEFT JOIN DEPARTAMENTOS C ON "
                       "A.S_IDDEPARTAMENTO = C.IDDEPARTAMENTO GROUP BY 1, 2 ORDER BY 3 DESC"));
    return {rows.rows.at(0).at(0).toText(), rows.rows.at(0).at(1).toText()};
}

// Milliseconds our connection takes to read every row of a statement.
qint64 readMs(const QString& database, const QString& sql, const QList<db::Value>& params = {}) {
    db::Connection connection;
    connection.open(database);
    QElapsedTimer t;
    t.start();
    connection.query(sql, params);
    return t.elapsed();
}

// Report 40 without the procedure: the history rows of the chosen department that no later
// row of the same asset follows (latest by date, then by number, as the procedure orders).
const QString kWithoutProcedure = QStringLiteral(
    "SELECT H.IDBEMM, H.I_REGISTRO, H.IDDEPARTAMENTO, H.D_DATA, B.TOMBAMENTO, B.BEM, "
    "B.IDGRUPOBM, B.IDTIPOA, B.IDFORNECEDOR, B.I_ESPECIE, B.IDRECURSO, B.MARCA, B.MODELO, "
    "B.NUMERO_SERIE, B.ANO_MODELO, B.ANO_FABRICACAO, B.COR, B.PLACA, C.DEPARTAMENTO FROM "
    "DEPBM_IDA H JOIN BENSMOVEIS B ON B.IDBEMM = H.IDBEMM LEFT JOIN DEPARTAMENTOS C ON "
    "H.IDDEPARTAMENTO = C.IDDEPARTAMENTO WHERE H.IDDEPARTAMENTO = ? AND NOT EXISTS (SELECT 1 "
    "FROM DEPBM_IDA L WHERE L.IDBEMM = H.IDBEMM AND (L.D_DATA > H.D_DATA OR (L.D_DATA = "
    "H.D_DATA AND L.I_REGISTRO > H.I_REGISTRO) OR (H.D_DATA IS NULL AND (L.D_DATA IS NOT NULL "
    "OR L.I_REGISTRO > H.I_REGISTRO)))) ORDER BY H.IDBEMM");

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const auto argument = bench::databaseArgument(argc, argv, "bench_asset_reports");
    if (!argument) return 2;
    setUpProfile();
    const QString database = *argument;
    const auto [department, unit] = busiestDepartment(database);
    out << "Departamento " << department << ", unidade " << unit << Qt::endl << Qt::endl;
    out << "Relatório  Linhas   Consulta  1ª página   isql-fb (mesma consulta)" << Qt::endl;
    for (const auto& [number, parameter] :
         {std::pair{40, department}, std::pair{47, unit}, std::pair{24, QString()}}) {
        const Listing& listing = *findListing(number);
        session().reportTitle = listing.title;
        const Timing timing = ours(database, listing, parameter);
        QString sql = listing.sql;
        sql.replace(QStringLiteral(":UM"), parameter);
        const qint64 isql = isqlMs(database, sql);
        out << qSetFieldWidth(9) << number << qSetFieldWidth(8) << timing.rows << qSetFieldWidth(8)
            << timing.queryMs << qSetFieldWidth(0) << " ms" << qSetFieldWidth(8)
            << timing.firstPageMs << qSetFieldWidth(0) << " ms" << qSetFieldWidth(10) << isql
            << qSetFieldWidth(0) << " ms" << Qt::endl;
    }
    out << Qt::endl
        << "Procedimento SP_DEPARTAMENTOATUAL_BM sozinho (100% dos bens): "
        << readMs(database, QStringLiteral("SELECT COUNT(*) FROM SP_DEPARTAMENTOATUAL_BM")) << " ms"
        << Qt::endl
        << "Relatório 40 sem o procedimento (mesmas linhas): "
        << readMs(database, kWithoutProcedure, {db::Value(department.toLongLong())}) << " ms"
        << Qt::endl;
    return 0;
}

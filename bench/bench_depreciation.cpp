// Depreciation benchmark: one month for every movable asset of a large register, timed from
// the preview to the posted month (entries, run records and the value-entry triggers) and its
// undo, beside the raw cost of inserting the same entries with isql-fb. Run by hand:
//   tessara-admin seed-bench /tmp/bench.fdb --movables 100000 --realestate 0
//   bench_depreciation /tmp/bench.fdb
// The database must hold a depreciation entry type; the seeded register has type 1. Every
// run is taken back, so the register is left as it was.
#include "db/connection.h"
#include "depreciation/run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

QString seconds(qint64 ms) {
    return QString::number(double(ms) / 1000.0, 'f', 2) + QStringLiteral(" s");
}

// The same entries as INSERT statements in one isql-fb script, committed once at the end.
QString script(const depreciation::Plan& plan) {
    QString s;
    s.reserve(plan.items.size() * 140);
    s += QStringLiteral("SET AUTODDL OFF;\n");
    const QString date = depreciation::lastDay(plan.month).toString(QStringLiteral("yyyy-MM-dd"));
    for (const depreciation::Item& i : plan.items)
        s +=
            QStringLiteral("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL, D_DATA, N_VALOR, "
                           "DIGITADO) VALUES (%1, %2, %3, '%4', -%5, 'BENCH');\n")
                .arg(i.asset)
                .arg(i.number)
                .arg(plan.entryType)
                .arg(date, i.quota.toDecimalString());
    s += QStringLiteral("COMMIT;\n");
    return s;
}

qint64 runIsql(const QString& database, const QString& file) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("isql-fb"),
            {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"),
             QStringLiteral("-p"), QStringLiteral("gravelpit"), QStringLiteral("-i"), file,
             database});
    p.waitForFinished(-1);
    if (p.exitCode() != 0) out << "isql-fb: " << p.readAllStandardError() << Qt::endl;
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        out << "Uso: bench_depreciation BANCO [TIPO]" << Qt::endl;
        return 2;
    }
    const QString database = QString::fromLocal8Bit(argv[1]);
    const int type = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    const QDate month(2027, 1, 1);
    db::Connection c;
    c.open(database);
    if (depreciation::lastRun(c)) {
        out << "O banco já tem meses processados; use um cadastro novo." << Qt::endl;
        return 1;
    }
    QElapsedTimer t;

    t.start();
    const depreciation::Plan plan = depreciation::preview(c, month, type);
    const qint64 previewMs = t.elapsed();
    out << "Prévia de " << depreciation::monthText(month) << ": " << plan.items.size()
        << " bens, total " << plan.total.toDecimalString() << " em " << seconds(previewMs)
        << Qt::endl;

    t.restart();
    qint64 recordedMs = -1; // the run's own rows written, before the entries
    const depreciation::RunRecord run =
        depreciation::post(c, month, type, QStringLiteral("BENCH"), [&](int done, int total) {
            if (recordedMs < 0 && done * 2 >= total) recordedMs = t.elapsed();
        });
    const qint64 postMs = t.elapsed();
    out << "Lançamento (uma transação, gatilhos incluídos): " << run.assets << " bens em "
        << seconds(postMs) << "; leitura, cálculo e registro da execução " << seconds(recordedMs)
        << ", lançamentos com os gatilhos " << seconds(postMs - recordedMs) << Qt::endl;

    t.restart();
    depreciation::undoLast(c);
    const qint64 undoMs = t.elapsed();
    out << "Desfazer: " << seconds(undoMs) << Qt::endl;

    // The raw cost: the same entries typed as INSERT statements into isql-fb, which fires the
    // same triggers; then taken back the same way.
    c.close();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lancamentos.sql"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(script(plan).toUtf8());
    f.close();
    const qint64 isqlMs = runIsql(database, file);
    out << "isql-fb, os mesmos " << plan.items.size()
        << " INSERTs (gatilhos incluídos): " << seconds(isqlMs) << Qt::endl;
    QFile cleanup(dir.filePath(QStringLiteral("limpa.sql")));
    if (!cleanup.open(QIODevice::WriteOnly)) return 1;
    cleanup.write("DELETE FROM LANCAMENTOSBM WHERE DIGITADO = 'BENCH';\nCOMMIT;\n");
    cleanup.close();
    out << "isql-fb, exclusão dos mesmos lançamentos: "
        << seconds(runIsql(database, cleanup.fileName())) << Qt::endl;
    return 0;
}

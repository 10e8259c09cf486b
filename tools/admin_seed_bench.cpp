/*
 * Implements the seed-bench subcommand: creates a new database and fills it through bench::seed
 * with the requested numbers of movable and real-estate assets and their generated histories. The
 * fill runs inside buildDatabase, so the file appears under its name only when seeding completes.
 * Each phase is printed as bench::seed reports it; the database is then reopened for a per-table
 * summary and the file size.
 */
#include "tools/admin.h"

#include "core/profile.h"
#include "tools/bench_data.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace admin {

namespace {

int seedBench(const QStringList& args) {
    QString file;
    // Index 0 holds --movables and 1 holds --realestate; an option not given leaves its count at
    // 0, which seeds no assets of that kind.
    int counts[2] = {0, 0};
    const QString options[2] = {QStringLiteral("--movables"), QStringLiteral("--realestate")};
    for (int i = 0; i < args.size(); ++i) {
        const int option = args[i] == options[0] ? 0 : args[i] == options[1] ? 1 : -1;
        if (option >= 0) {
            bool ok = false;
            const int n = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            if (!ok || n < 0)
                return fail(QStringLiteral("informe um número inteiro não negativo após %1.")
                                .arg(options[option])),
                       usage(QStringLiteral("seed-bench"));
            counts[option] = n;
            ++i;
        } else if (args[i].startsWith(u'-') || !file.isNull()) {
            return fail(QStringLiteral("argumento inesperado: %1").arg(args[i])),
                   usage(QStringLiteral("seed-bench"));
        } else {
            file = args[i];
        }
    }
    if (file.isNull()) return usage(QStringLiteral("seed-bench"));
    const QString path = newDatabasePath(file);
    if (path.isEmpty()) return 1;

    QElapsedTimer timer;
    timer.start();
    qint64 rows = 0;
    const QString failure = buildDatabase(path, [&](db::Connection& c) {
        out() << "Banco de dados criado (ainda com nome provisório) em " << seconds(timer.elapsed())
              << Qt::endl;
        out() << "Gravando " << number(counts[0]) << " bens móveis e " << number(counts[1])
              << " bens imóveis:" << Qt::endl;
        bench::seed(c, counts[0], counts[1], profile().shiftCount, [&](const bench::Phase& p) {
            rows += p.rows;
            // Rows per second: 20000 rows in 400 ms gives 50000. A phase measured at 0 ms reports
            // its row count as the rate.
            const qint64 rate = p.milliseconds > 0 ? p.rows * 1000 / p.milliseconds : p.rows;
            out() << "  " << p.name << ": " << number(p.rows) << " linhas em "
                  << seconds(p.milliseconds) << " (" << number(rate) << " linhas/s)" << Qt::endl;
        });
    });
    if (!failure.isEmpty()) return fail(failure);
    db::Connection c;
    try {
        c.open(path);
    } catch (const db::Error& e) {
        return fail(QStringLiteral("o banco de dados %1 foi criado, mas não abre: %2")
                        .arg(path, reason(e, path)));
    }
    out() << "Banco de dados criado: " << path << Qt::endl;
    // The total is read before printSummary, so counting the tables is not part of it.
    const qint64 total = timer.elapsed();
    printSummary(c, true);
    c.close();
    // File size in whole megabytes by integer division: 1,572,864 bytes prints as 1.
    out() << "Total: " << number(rows) << " linhas em " << seconds(total) << "; arquivo com "
          << number(QFileInfo(path).size() / (1024 * 1024)) << " MB." << Qt::endl;
    return 0;
}

const Registration registration{
    {QStringLiteral("seed-bench"), QStringLiteral("ARQUIVO --movables N --realestate M"),
     QStringLiteral("cria um banco de dados novo com um cadastro sintético grande "
                    "(lançamentos, avaliações e históricos de departamento) para medições"),
     &seedBench}};

} // namespace

} // namespace admin

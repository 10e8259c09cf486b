#include "tools/admin.h"

#include "core/profile.h"
#include "db/schema.h"
#include "tools/bench_data.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace admin {

namespace {

int seedBench(const QStringList& args) {
    QString file;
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
    db::Connection c;
    qint64 rows = 0;
    try {
        schema::createDatabase(c, path, profile().shiftCount);
        out() << "Banco de dados criado: " << path << " (" << seconds(timer.elapsed()) << ')'
              << Qt::endl;
        out() << "Gravando " << number(counts[0]) << " bens móveis e " << number(counts[1])
              << " bens imóveis:" << Qt::endl;
        bench::seed(c, counts[0], counts[1], profile().shiftCount, [&](const bench::Phase& p) {
            rows += p.rows;
            const qint64 rate = p.milliseconds > 0 ? p.rows * 1000 / p.milliseconds : p.rows;
            out() << "  " << p.name << ": " << number(p.rows) << " linhas em "
                  << seconds(p.milliseconds) << " (" << number(rate) << " linhas/s)" << Qt::endl;
        });
    } catch (const db::Error& e) {
        c.close();
        QFile::remove(path);
        return fail(QStringLiteral("não foi possível gravar o banco de dados %1: %2")
                        .arg(path, e.serverText()));
    }
    const qint64 total = timer.elapsed();
    printSummary(c, true);
    c.close();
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

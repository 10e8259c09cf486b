/*
 * Implements the create-db subcommand, and the formatting and summary helpers the other
 * subcommands share. createDb checks its arguments and has newDatabasePath vet the target. It then
 * has buildDatabase make the file, adding the demonstration rows inside the build when --demo is
 * given. Finally it reopens the file and prints what it holds through printSummary. number,
 * seconds and reason turn counts, durations and database errors into the texts every command
 * prints.
 */
#include "tools/admin.h"

#include "db/error.h"

#include "core/profile.h"
#include "db/cleanup.h"
#include "db/schema.h"
#include "tools/demo_data.h"
#include "util/format.h"

#include <QElapsedTimer>

namespace admin {

QString number(qint64 n) {
    return fmt::formatInteger(n, QStringLiteral("###,###,##0"));
}

QString reason(const db::Error& error, const QString& database) {
    const QString cause = db::causeText(error, database);
    return cause.isEmpty() ? error.serverText().simplified() : cause;
}

// The milliseconds go through the money formatter as cents, which gives two decimals: 12345 ms
// becomes 1234 cents and prints as "12,34 s", so the last millisecond digit is dropped.
QString seconds(qint64 milliseconds) {
    return fmt::formatMoney(Money::fromCents(milliseconds / 10), QStringLiteral("###,###,##0.00")) +
           QStringLiteral(" s");
}

void printSummary(db::Connection& c, bool rows) {
    // Each count query returns one row whose first column holds the number.
    const auto count = [&](const char* sql) { return c.queryRow(QLatin1String(sql))[0].toInt(); };
    const QStringList tables = cleanup::userTables(c);
    out() << "  " << tables.size() << " tabelas, "
          << count("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")
          << " gatilhos, "
          << count("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")
          << " procedimentos, "
          << count("SELECT COUNT(*) FROM RDB$REF_CONSTRAINTS WHERE RDB$DELETE_RULE = 'CASCADE' "
                   "AND RDB$UPDATE_RULE = 'CASCADE'")
          << " chaves estrangeiras em cascata" << Qt::endl;
    out() << "  Usuário inicial: " << schema::firstUserCode << " - " << schema::firstUserName
          << " (senha " << schema::firstUserPassword << ")" << Qt::endl;
    if (!rows) return;
    out() << "  Linhas por tabela:" << Qt::endl;
    for (const QString& t : tables) {
        // One COUNT query per table from cleanup::userTables. Names are padded with dots to 22
        // characters and counts right-aligned to 11, so the columns line up.
        const qint64 n = c.queryRow(QStringLiteral("SELECT COUNT(*) FROM ") + t)[0].toInt();
        out() << "    " << t.leftJustified(22, u'.') << ' ' << number(n).rightJustified(11)
              << Qt::endl;
    }
}

namespace {

int createDb(const QStringList& args) {
    QStringList files;
    bool demo = false;
    // An unknown option prints its error and then the usage line; the comma expression makes
    // usage's 2 the exit status.
    for (const QString& a : args) {
        if (a == QLatin1String("--demo"))
            demo = true;
        else if (a.startsWith(u'-'))
            return fail(QStringLiteral("opção desconhecida: %1").arg(a)),
                   usage(QStringLiteral("create-db"));
        else
            files << a;
    }
    // Exactly one file name is accepted; none or several print only the usage line.
    if (files.size() != 1) return usage(QStringLiteral("create-db"));
    const QString path = newDatabasePath(files.first());
    // newDatabasePath has already printed why the path was refused.
    if (path.isEmpty()) return 1;

    // The timer starts before the build, so the time printed covers creation, the fill, the reopen
    // and the summary queries.
    QElapsedTimer timer;
    timer.start();
    // The demonstration data is part of a complete database: the file appears with it.
    const QString failure = buildDatabase(path, [&](db::Connection& c) {
        if (demo) demo::fill(c, profile().shiftCount);
    });
    if (!failure.isEmpty()) return fail(failure);
    // Reopening checks that the finished file opens under its final name; if it does not, the file
    // stays in place and the message says it was created.
    db::Connection c;
    try {
        c.open(path);
    } catch (const db::Error& e) {
        return fail(QStringLiteral("o banco de dados %1 foi criado, mas não abre: %2")
                        .arg(path, reason(e, path)));
    }
    out() << "Banco de dados criado: " << path << Qt::endl;
    printSummary(c, demo);
    out() << (demo ? "Dados de demonstração gravados. " : "") << "Concluído em "
          << seconds(timer.elapsed()) << '.' << Qt::endl;
    return 0;
}

const Registration registration{
    {QStringLiteral("create-db"), QStringLiteral("ARQUIVO [--demo]"),
     QStringLiteral("cria um banco de dados novo com o esquema completo e o usuário 0001; "
                    "--demo grava um pequeno cadastro de demonstração"),
     &createDb}};

} // namespace

} // namespace admin

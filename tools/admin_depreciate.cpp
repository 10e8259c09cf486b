// tessara-admin depreciate: posts (or simulates) a month's depreciation of the movable assets,
// or takes the last month back, as the "Depreciação Mensal" screen does.
#include "tools/admin.h"

#include "depreciation/run.h"
#include "util/format.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace admin {

namespace {

// The command line has no logged-in user: its entries are stamped with the tool's name.
const QString kStamp = QStringLiteral("TESSARA-ADMIN");

// Amounts print with thousands points and two decimals, the same pattern seconds uses.
QString money(Money m) {
    return fmt::formatMoney(m, QStringLiteral("###,###,##0.00"));
}

// Two forms. "BANCO MM/AAAA --tipo N", optionally with --simular, posts or previews a month;
// "BANCO --desfazer" takes back the last month posted. Flags may stand anywhere among the
// positional arguments.
int depreciate(const QStringList& args) {
    const QString name = QStringLiteral("depreciate");
    QStringList positional;
    int entryType = 0;
    bool simulate = false;
    bool undo = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--tipo")) {
            bool ok = false;
            // The value after --tipo must parse as a positive integer; a missing value leaves ok
            // false, so both cases end in the same error and usage line.
            entryType = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            if (!ok || entryType <= 0)
                return fail(QStringLiteral("informe o código do tipo de lançamento após --tipo.")),
                       usage(name);
            // Skips the value just consumed.
            ++i;
        } else if (args[i] == QLatin1String("--simular")) {
            simulate = true;
        } else if (args[i] == QLatin1String("--desfazer")) {
            undo = true;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return fail(QStringLiteral("argumento inesperado: %1").arg(args[i])), usage(name);
        } else {
            positional << args[i];
        }
    }
    if (positional.isEmpty()) return usage(name);
    const QString database = positional[0];
    std::optional<QDate> month;
    if (undo) {
        // Undo takes only the database: a month, --tipo or --simular together with --desfazer
        // prints the usage line.
        if (positional.size() != 1 || entryType || simulate) return usage(name);
    } else {
        // Posting or simulating needs the database, the month and a nonzero entry type.
        if (positional.size() != 2 || !entryType) return usage(name);
        month = depreciation::parseMonth(positional[1]);
        if (!month)
            return fail(QStringLiteral("mês inválido: %1 (use MM/AAAA).").arg(positional[1]));
    }
    // A server database ("host:path") is not checked here; a local one must already exist as a
    // file.
    if (!db::isServerDatabase(database) && !QFileInfo(database).isFile())
        return fail(QStringLiteral("o banco de dados %1 não existe.").arg(database));

    db::Connection c;
    try {
        c.open(database);
    } catch (const db::Error& e) {
        return fail(QStringLiteral("não foi possível abrir o banco de dados %1: %2")
                        .arg(database, reason(e, database)));
    }
    // The timer starts after the connection opens, so the printed time covers only the
    // depreciation work.
    QElapsedTimer timer;
    timer.start();
    try {
        if (undo) {
            const depreciation::RunRecord run = depreciation::undoLast(c);
            out() << "Depreciação de " << depreciation::monthText(run.month)
                  << " desfeita: " << number(run.assets) << " lançamentos excluídos, total "
                  << money(run.total) << " (" << seconds(timer.elapsed()) << ")." << Qt::endl;
        } else if (simulate) {
            // The preview prints the plan's asset count and total; nothing is posted.
            const depreciation::Plan plan = depreciation::preview(c, *month, entryType);
            out() << "Simulação da depreciação de " << depreciation::monthText(*month) << ": "
                  << number(plan.items.size()) << " bens, total " << money(plan.total) << " ("
                  << seconds(timer.elapsed()) << "); nada foi gravado." << Qt::endl;
        } else {
            const depreciation::RunRecord run = depreciation::post(c, *month, entryType, kStamp);
            out() << "Depreciação de " << depreciation::monthText(run.month)
                  << " lançada: " << number(run.assets) << " bens, total " << money(run.total)
                  << " (" << seconds(timer.elapsed()) << ")." << Qt::endl;
        }
    } catch (const depreciation::Refused& e) {
        return fail(e.text());
    } catch (const db::Error& e) {
        return fail(depreciation::failureText(e) + QStringLiteral(" (") + reason(e, database) +
                    u')');
    }
    return 0;
}

const Registration registration{
    {QStringLiteral("depreciate"),
     QStringLiteral("BANCO MM/AAAA --tipo N [--simular] | BANCO --desfazer"),
     QStringLiteral("lança a depreciação mensal dos bens móveis com o tipo de lançamento N "
                    "(--simular só mostra bens e total), ou desfaz o último mês lançado"),
     &depreciate}};

} // namespace

} // namespace admin

#include "db/cleanup.h"

namespace cleanup {

QStringList userTables(db::Connection& connection) {
    QStringList tables;
    const db::Result r = connection.query(QStringLiteral(
        "SELECT RDB$RELATION_NAME AS TABELA FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"));
    for (const db::Row& row : r.rows) {
        QString name = row[0].toText();
        while (name.endsWith(u' '))
            name.chop(1);
        tables << name;
    }
    return tables;
}

namespace {

// Thrown inside the transaction to roll it back when a table could not be emptied.
struct TablesFailed {};

} // namespace

bool run(db::Connection& connection, const QString& typedPassword,
         const QString& maintenancePassword, const Callbacks& callbacks) {
    const auto message = [&](const QString& text) {
        if (callbacks.message) callbacks.message(text);
    };
    if (typedPassword != maintenancePassword) {
        message(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
        return false;
    }
    const QStringList tables = userTables(connection);
    if (callbacks.start) callbacks.start(int(tables.size()));
    int done = 0;
    const auto step = [&] {
        if (callbacks.step) callbacks.step(++done);
    };
    QStringList failed;
    QString failure;
    try {
        connection.inTransaction([&] {
            QStringList pending;
            for (const QString& name : tables) {
                if (name == QLatin1String("USUARIOS"))
                    step();
                else
                    pending << name;
            }
            // A table still referred to by rows of a table not yet emptied (a key without
            // cascade) is tried again after the others, so the order of the list does not
            // matter; what cannot be emptied at all undoes the whole run.
            for (bool progress = true; progress && !pending.isEmpty();) {
                progress = false;
                QStringList again;
                for (const QString& name : pending) {
                    try {
                        connection.execute(QStringLiteral("DELETE FROM ") + name);
                        progress = true;
                        step();
                    } catch (const db::Error& e) {
                        if (e.isConnectionLost()) throw;
                        again << name;
                    }
                }
                pending = again;
            }
            failed = pending;
            if (!failed.isEmpty()) throw TablesFailed{};
        });
    } catch (const TablesFailed&) {
    } catch (const db::Error& e) {
        failure = db::causeText(e, connection.database());
        if (failure.isEmpty()) failure = QStringLiteral("o banco de dados recusou a limpeza");
    }
    // The bar ends full also when tables were left or the run was undone.
    if (callbacks.step && done < int(tables.size())) callbacks.step(int(tables.size()));
    for (const QString& name : failed)
        message(QStringLiteral("Problema ao Excluir dados da Tabela ") + name);
    if (!failed.isEmpty() || !failure.isEmpty()) {
        message(QStringLiteral("Atenção, nenhum dado foi excluído%1: a limpeza foi desfeita por "
                               "inteiro.")
                    .arg(failure.isEmpty() ? QString() : QStringLiteral(" (") + failure + u')'));
        return true;
    }
    message(QStringLiteral("concluido"));
    return true;
}

} // namespace cleanup

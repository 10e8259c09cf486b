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
    for (int i = 0; i < tables.size(); ++i) {
        const QString& name = tables[i];
        if (name != QLatin1String("USUARIOS")) {
            try {
                connection.execute(QStringLiteral("DELETE FROM ") + name);
            } catch (const db::Error&) {
                message(QStringLiteral("Problema ao Excluir dados da Tabela ") + name);
            }
        }
        if (callbacks.step) callbacks.step(i + 1);
    }
    message(QStringLiteral("concluido"));
    return true;
}

} // namespace cleanup

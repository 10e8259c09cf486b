#include "assets/asset_copy.h"

#include "db/connection.h"

#include <QStringList>

namespace assets {

namespace {

// The table's columns in definition order, without the ones the copy sets itself.
QStringList columnsOf(db::Connection& c, const QString& table, const QStringList& except) {
    const db::Result r = c.query(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM "
                                                "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=? "
                                                "ORDER BY RDB$FIELD_POSITION"),
                                 {table});
    QStringList out;
    for (const db::Row& row : r.rows)
        if (!except.contains(row[0].toText())) out.append(row[0].toText());
    return out;
}

// One sub-record table copied row by row in reading order, numbered 1, 2, 3 ... for the copy.
QString copyRows(db::Connection& c, const QString& table, const QString& number) {
    const QStringList columns = columnsOf(c, table, {QStringLiteral("IDBEMM"), number});
    const QString list = columns.join(QStringLiteral(", "));
    return QStringLiteral("  N = 0;\n"
                          "  FOR SELECT %2 FROM %1 WHERE IDBEMM = :S INTO :R DO BEGIN\n"
                          "    N = N + 1;\n"
                          "    INSERT INTO %1 (IDBEMM, %2, %3) SELECT :K, :N, %3 FROM %1\n"
                          "      WHERE IDBEMM = :S AND %2 = :R;\n"
                          "  END\n")
        .arg(table, number, list);
}

} // namespace

AssetCopier::AssetCopier(db::Connection& connection) : m_connection(connection) {
    const QString assetColumns =
        columnsOf(connection, QStringLiteral("BENSMOVEIS"), {QStringLiteral("IDBEMM")})
            .join(QStringLiteral(", "));
    // The key is the highest plus one, read inside the copy's own transaction.
    m_statement = QStringLiteral("EXECUTE BLOCK (S INTEGER = ?) RETURNS (K INTEGER) AS\n"
                                 "DECLARE VARIABLE R INTEGER;\n"
                                 "DECLARE VARIABLE N INTEGER;\n"
                                 "BEGIN\n"
                                 "  SELECT COALESCE(MAX(IDBEMM), 0) + 1 FROM BENSMOVEIS INTO :K;\n"
                                 "  INSERT INTO BENSMOVEIS (IDBEMM, %1) SELECT :K, %1 FROM "
                                 "BENSMOVEIS WHERE IDBEMM = :S;\n"
                                 "  IF (ROW_COUNT = 0) THEN EXIT;\n")
                      .arg(assetColumns);
    m_statement += copyRows(connection, QStringLiteral("COMPONENTESBM"), QStringLiteral("REGISTRO"));
    m_statement += copyRows(connection, QStringLiteral("DEPBM_IDA"), QStringLiteral("I_REGISTRO"));
    // The block is selectable: its one row, the new key, comes with SUSPEND.
    m_statement += QStringLiteral("  SUSPEND;\nEND");
}

qint64 AssetCopier::copy(qint64 source) {
    const db::Row row = m_connection.queryRow(m_statement, {source});
    const qint64 key = row.isEmpty() ? 0 : row[0].toInt();
    if (key <= 0)
        throw db::Error(0, QStringLiteral("O bem %1 não existe mais.").arg(source), m_statement);
    return key;
}

} // namespace assets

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
    return QStringLiteral("        N = 0;\n"
                          "        FOR SELECT %2 FROM %1 WHERE IDBEMM = :S INTO :R DO BEGIN\n"
                          "          N = N + 1;\n"
                          "          INSERT INTO %1 (IDBEMM, %2, %3) SELECT :K, :N, %3 FROM %1\n"
                          "            WHERE IDBEMM = :S AND %2 = :R;\n"
                          "        END\n")
        .arg(table, number, list);
}

} // namespace

AssetCopier::AssetCopier(db::Connection& connection) : m_connection(connection) {
    const QString assetColumns =
        columnsOf(connection, QStringLiteral("BENSMOVEIS"), {QStringLiteral("IDBEMM")})
            .join(QStringLiteral(", "));
    // Each copy is a block inside a block with a WHEN ANY handler: an error in the inner
    // block undoes everything it wrote (a handler in the same block would keep the rows
    // written before the error).
    // The key is the highest plus one, read for every copy. The key index is ascending, so a
    // plain MAX reads the whole table; the highest key at or above the last one written is
    // the same number, found in the index (the whole table is read only when nothing is
    // at or above it, after deletions).
    m_statement =
        QStringLiteral(
            "EXECUTE BLOCK (S INTEGER = ?, H INTEGER = ?, Q INTEGER = ?)\n"
            "RETURNS (FIRSTK INTEGER, LASTK INTEGER, WRITTEN INTEGER, FAILED INTEGER) AS\n"
            "DECLARE VARIABLE K INTEGER;\n"
            "DECLARE VARIABLE R INTEGER;\n"
            "DECLARE VARIABLE N INTEGER;\n"
            "DECLARE VARIABLE I INTEGER;\n"
            "BEGIN\n"
            "  WRITTEN = 0; FAILED = 0; I = 0; LASTK = H;\n"
            "  WHILE (I < Q) DO BEGIN\n"
            "    I = I + 1;\n"
            "    BEGIN\n"
            "     BEGIN\n"
            "      K = NULL;\n"
            "      SELECT MAX(IDBEMM) FROM BENSMOVEIS WHERE IDBEMM >= :LASTK INTO :K;\n"
            "      IF (K IS NULL) THEN\n"
            "        SELECT COALESCE(MAX(IDBEMM), 0) FROM BENSMOVEIS INTO :K;\n"
            "      K = K + 1;\n"
            "      INSERT INTO BENSMOVEIS (IDBEMM, %1) SELECT :K, %1 FROM BENSMOVEIS "
            "WHERE IDBEMM = :S;\n"
            "      IF (ROW_COUNT = 0) THEN\n"
            "        FAILED = FAILED + 1;\n"
            "      ELSE BEGIN\n")
            .arg(assetColumns);
    m_statement +=
        copyRows(connection, QStringLiteral("COMPONENTESBM"), QStringLiteral("REGISTRO"));
    m_statement += copyRows(connection, QStringLiteral("DEPBM_IDA"), QStringLiteral("I_REGISTRO"));
    m_statement += QStringLiteral("        WRITTEN = WRITTEN + 1;\n"
                                  "        LASTK = K;\n"
                                  "        IF (FIRSTK IS NULL) THEN FIRSTK = K;\n"
                                  "      END\n"
                                  "     END\n"
                                  "     WHEN ANY DO FAILED = FAILED + 1;\n"
                                  "    END\n"
                                  "  END\n"
                                  "  SUSPEND;\n"
                                  "END");
}

AssetCopier::Batch AssetCopier::copy(qint64 source, int count) {
    const db::Row row = m_connection.queryRow(m_statement, {source, m_lastKey, count});
    if (row.size() < 4)
        throw db::Error(0, QStringLiteral("A duplicação não devolveu resultado."), m_statement);
    Batch b;
    b.firstKey = row[0].toInt();
    b.written = int(row[2].toInt());
    b.failed = int(row[3].toInt());
    if (b.written) {
        b.lastKey = row[1].toInt();
        m_lastKey = b.lastKey;
    }
    return b;
}

} // namespace assets

#include "db/own_tables.h"

namespace upgrades {

namespace {

OwnTable table(const char* name, std::initializer_list<const char*> statements) {
    OwnTable t;
    t.name = QString::fromLatin1(name);
    for (const char* s : statements)
        t.statements << QString::fromLatin1(s);
    return t;
}

} // namespace

const QList<OwnTable>& ownTables() {
    static const QList<OwnTable> tables = {
        // Monthly depreciation runs: one row per month processed (its first day), with the
        // entry type used, when and by whom, how many assets and the total posted.
        table("DEPRECIACOES",
              {"CREATE TABLE DEPRECIACOES (COMPETENCIA DATE NOT NULL, IDTIPOL INTEGER NOT NULL, "
               "D_PROCESSAMENTO TIMESTAMP NOT NULL, I_BENS INTEGER NOT NULL, "
               "N_TOTAL NUMERIC(15,2) NOT NULL, DIGITADO VARCHAR(100), ALTERADO VARCHAR(100), "
               "CONSTRAINT PK_DEPRECIACOES PRIMARY KEY (COMPETENCIA))"}),
        // The entries a run posted (asset and entry number in LANCAMENTOSBM) with the asset's
        // figures before the run, which the month's report prints. No foreign key to the
        // asset: the month's record stays what was posted even if an asset is deleted later.
        table("DEPRECIACOES_BM",
              {"CREATE TABLE DEPRECIACOES_BM (COMPETENCIA DATE NOT NULL, IDBEMM INTEGER NOT NULL, "
               "REGISTRO INTEGER NOT NULL, IDGRUPOBM INTEGER, N_VALORAQUISICAO NUMERIC(15,2), "
               "N_VRESIDUAL NUMERIC(15,2), N_DEPRECIACAO NUMERIC(15,2), "
               "N_QUOTA NUMERIC(15,2) NOT NULL, DIGITADO VARCHAR(100), ALTERADO VARCHAR(100), "
               "CONSTRAINT PK_DEPRECIACOES_BM PRIMARY KEY (COMPETENCIA, IDBEMM))"}),
    };
    return tables;
}

QStringList addOwnTables(db::Connection& connection) {
    QStringList created;
    for (const OwnTable& t : ownTables()) {
        const db::Row exists = connection.queryRow(
            QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {t.name});
        if (!exists.isEmpty()) continue;
        for (const QString& statement : t.statements)
            connection.execute(statement);
        created << t.name;
    }
    return created;
}

} // namespace upgrades

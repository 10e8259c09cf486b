/*
 * Holds the two upgrade lists that bring an older database to the current schema, and the means to
 * apply them. listA adds columns, tables, primary keys and cascading foreign keys. listB builds,
 * from shared bodies, drop-then-create statements for eight asset triggers and two
 * current-department procedures. runStatements applies a list and counts failures instead of
 * stopping; ensureAssetObjects repairs only the triggers and procedures that schema::inspect
 * reports missing, taking their text from listB. Both lists are built once on first use and shared
 * with schema, whose name lists and createDatabase read the same statements.
 */
#include "db/upgrades.h"

#include "db/schema.h"

#include <QRegularExpression>

namespace upgrades {

namespace {

// Converts each literal with fromLatin1, so statements must hold only Latin-1 characters; order is
// kept.
QStringList fromLiterals(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

// Every foreign key is dropped before it is added again, so that a key that existed
// without cascade is replaced and a missing one is created.
#define CASCADE " ON DELETE CASCADE ON UPDATE CASCADE;"

} // namespace

// Runs after the creation script, in dependency order: each table is created before its primary
// key, before the columns added to it and before foreign keys that refer to it, and each foreign
// key drop comes before its add. On a new file the drops find nothing and runStrict skips them;
// through runStatements a failing statement, for instance one adding a column already there, is
// counted and the rest still run.
const QStringList& listA() {
    static const QStringList list = fromLiterals({
        "ALTER TABLE GRUPOBM ADD I_ANOS INTEGER",
        "ALTER TABLE GRUPOBM ADD N_RESIDUAL NUMERIC(15,2)",
        "ALTER TABLE GRUPOBM ADD N_DEPRECIACAO NUMERIC(15,2)",
        "CREATE TABLE RECURSOS (IDRECURSO VARCHAR(11) NOT NULL, RECURSO VARCHAR(100), "
        "FINALIDADE VARCHAR(255), TIPORECURSO VARCHAR(1), TIRA_TRANSPARENCIA VARCHAR(3), "
        "DIGITADO VARCHAR(100), ALTERADO VARCHAR(100), N1 VARCHAR(4));",
        "ALTER TABLE RECURSOS ADD CONSTRAINT PK_RECURSOS PRIMARY KEY (IDRECURSO);",
        "CREATE TABLE DEPBM_IDA (IDBEMM INTEGER NOT NULL, I_REGISTRO INTEGER NOT NULL, "
        "IDDEPARTAMENTO INTEGER, D_DATA DATE, DIGITADO VARCHAR(100), ALTERADO VARCHAR(100))",
        "ALTER TABLE DEPBM_IDA ADD CONSTRAINT PK_DEPBM_IDA PRIMARY KEY (IDBEMM,I_REGISTRO)",
        "CREATE TABLE DEPBI_IDA (IDBEMI INTEGER NOT NULL, I_REGISTRO INTEGER NOT NULL, "
        "IDDEPARTAMENTO INTEGER, D_DATA DATE, DIGITADO VARCHAR(100), ALTERADO VARCHAR(100))",
        "ALTER TABLE DEPBI_IDA ADD CONSTRAINT PK_DEPBI_IDA PRIMARY KEY (IDBEMI,I_REGISTRO)",
        "ALTER TABLE DEPBM_IDA DROP CONSTRAINT FK_DEPBM_IDA_1",
        "ALTER TABLE DEPBM_IDA ADD CONSTRAINT FK_DEPBM_IDA_1 FOREIGN KEY (IDBEMM) "
        "REFERENCES BENSMOVEIS(IDBEMM)" CASCADE,
        "ALTER TABLE DEPBI_IDA DROP CONSTRAINT FK_DEPBI_IDA_1",
        "ALTER TABLE DEPBI_IDA ADD CONSTRAINT FK_DEPBI_IDA_1 FOREIGN KEY (IDBEMI) "
        "REFERENCES BENSIMOVEIS(IDBEMI)" CASCADE,
        "ALTER TABLE BENSMOVEIS ADD ATIVO VARCHAR(1)",
        "ALTER TABLE BENSIMOVEIS ADD ATIVO VARCHAR(1)",
        "ALTER TABLE BENSMOVEIS ADD MOTIVO_ATIVO VARCHAR(255)",
        "ALTER TABLE BENSIMOVEIS ADD MOTIVO_ATIVO VARCHAR(255)",
        "ALTER TABLE BENSMOVEIS ADD TOMBAMENTO VARCHAR(5)",
        "ALTER TABLE BENSIMOVEIS ADD TOMBAMENTO VARCHAR(5)",
        "ALTER TABLE TIPOSL ADD TIPO_T VARCHAR(1)",
        "ALTER TABLE BENSMOVEIS ADD ESTADO_BEM VARCHAR(1)",
        "ALTER TABLE BENSIMOVEIS ADD ESTADO_BEM VARCHAR(1)",
        "ALTER TABLE BENSMOVEIS ADD I_ORIGINAL_ANOS INTEGER",
        "ALTER TABLE BENSMOVEIS ADD I_PREVISAO_ANOS INTEGER",
        "CREATE TABLE CLASSIFICACAO_BM (IDBEMM INTEGER NOT NULL, I_REGISTRO INTEGER NOT NULL, "
        "CLASSIFICACAO VARCHAR(1), ESTADO_BEM VARCHAR(1), D_DATA DATE, I_VIDAUTIL INTEGER, "
        "B_HISTORICO BLOB SUB_TYPE 1 SEGMENT SIZE 80, DIGITADO VARCHAR(100), "
        "ALTERADO VARCHAR(100))",
        "ALTER TABLE CLASSIFICACAO_BM ADD CONSTRAINT PK_CLASSIFICACAO_BM PRIMARY KEY "
        "(IDBEMM,I_REGISTRO)",
        "CREATE TABLE CLASSIFICACAO_BI (IDBEMI INTEGER NOT NULL, I_REGISTRO INTEGER NOT NULL, "
        "CLASSIFICACAO VARCHAR(1), ESTADO_BEM VARCHAR(1), D_DATA DATE, "
        "B_HISTORICO BLOB SUB_TYPE 1 SEGMENT SIZE 80, DIGITADO VARCHAR(100), "
        "ALTERADO VARCHAR(100))",
        "ALTER TABLE CLASSIFICACAO_BI ADD CONSTRAINT PK_CLASSIFICACAO_BI PRIMARY KEY "
        "(IDBEMI,I_REGISTRO)",
        "ALTER TABLE CLASSIFICACAO_BM DROP CONSTRAINT FK_CLASSIFICACAO_BM_1",
        "ALTER TABLE CLASSIFICACAO_BM ADD CONSTRAINT FK_CLASSIFICACAO_BM_1 FOREIGN KEY (IDBEMM) "
        "REFERENCES BENSMOVEIS(IDBEMM)" CASCADE,
        "ALTER TABLE CLASSIFICACAO_BI DROP CONSTRAINT FK_CLASSIFICACAO_BI_1",
        "ALTER TABLE CLASSIFICACAO_BI ADD CONSTRAINT FK_CLASSIFICACAO_BI_1 FOREIGN KEY (IDBEMI) "
        "REFERENCES BENSIMOVEIS(IDBEMI)" CASCADE,
        "CREATE TABLE AUTORIZACOES_TRANSF (I_AUTORIZACAO INTEGER NOT NULL, "
        "IDDEPARTAMENTO_DE INTEGER, IDDEPARTAMENTO_PARA INTEGER, IDRESPONSAVEL INTEGER, "
        "D_DATA DATE, B_HISTORICO BLOB SUB_TYPE 1 SEGMENT SIZE 80, DIGITADO VARCHAR(100), "
        "ALTERADO VARCHAR(100))",
        "ALTER TABLE AUTORIZACOES_TRANSF ADD CONSTRAINT PK_AUTORIZACOES_TRANSF PRIMARY KEY "
        "(I_AUTORIZACAO)",
        "ALTER TABLE DEPBM_IDA ADD I_AUTORIZACAO INTEGER",
        "ALTER TABLE DEPBI_IDA ADD I_AUTORIZACAO INTEGER",
        "ALTER TABLE BENSMOVEIS ADD ENTRADA_BEM VARCHAR(1)",
        "ALTER TABLE COMPONENTESBM DROP CONSTRAINT FK_COMPONENTESBM_1",
        "ALTER TABLE COMPONENTESBM ADD CONSTRAINT FK_COMPONENTESBM_1 FOREIGN KEY (IDBEMM) "
        "REFERENCES BENSMOVEIS(IDBEMM)" CASCADE,
        "ALTER TABLE LANCAMENTOSBM DROP CONSTRAINT FK_LANCAMENTOSBM_1",
        "ALTER TABLE LANCAMENTOSBM ADD CONSTRAINT FK_LANCAMENTOSBM_1 FOREIGN KEY (IDBEMM) "
        "REFERENCES BENSMOVEIS(IDBEMM)" CASCADE,
        "ALTER TABLE LANCAMENTOSBI DROP CONSTRAINT FK_LANCAMENTOSBI_1",
        "ALTER TABLE LANCAMENTOSBI ADD CONSTRAINT FK_LANCAMENTOSBI_1 FOREIGN KEY (IDBEMI) "
        "REFERENCES BENSIMOVEIS(IDBEMI)" CASCADE,
        "ALTER TABLE BENSMOVEIS ADD N_PRESIDUAL NUMERIC(15,2)",
        "ALTER TABLE BENSMOVEIS ADD N_VRESIDUAL NUMERIC(15,2)",
        "ALTER TABLE BENSIMOVEIS ADD N_DEPRECIACAO NUMERIC(15,2)",
        "ALTER TABLE UNIDADES ADD CNPJ VARCHAR(18)",
        "ALTER TABLE UNIDADES ADD CODIGOUA VARCHAR(4)",
        "CREATE TABLE PRINCIPALMOVEIS (IDPRINCIPAL INTEGER NOT NULL, PRINCIPAL VARCHAR(100), "
        "DIGITADO VARCHAR(100), ALTERADO VARCHAR(100));",
        "ALTER TABLE PRINCIPALMOVEIS ADD CONSTRAINT PK_PRINCIPALMOVEIS PRIMARY KEY "
        "(IDPRINCIPAL);",
        "ALTER TABLE GRUPOBM ADD IDPRINCIPAL INTEGER",
    });
    // Built once; upgradeTableNames in schema reads this same list, so a table added here is
    // checked by inspect.
    return list;
}

#undef CASCADE

namespace {

// The value and classification triggers come in pairs: trigger 1 works on the asset of the
// new row after an insert or update, trigger 2 on the asset of the deleted row. One body
// serves both; `ROW` stands for NEW or OLD.
QString pair(const char* table, int number, const char* body) {
    // Number 1 gives an AFTER INSERT OR UPDATE trigger and any other number an AFTER DELETE one.
    // QString::arg fills every %1, so the table name appears in both the trigger name and the FOR
    // clause. Example: pair("LANCAMENTOSBM", 2, body) starts "CREATE TRIGGER LANCAMENTOSBM_T2 FOR
    // LANCAMENTOSBM ACTIVE AFTER DELETE POSITION 0", and its body reads OLD.IDBEMM.
    const bool first = number == 1;
    QString text = QStringLiteral("CREATE TRIGGER %1_T%2 FOR %1 ACTIVE AFTER %3 POSITION 0\n")
                       .arg(QLatin1String(table))
                       .arg(number)
                       .arg(first ? QLatin1String("INSERT OR UPDATE") : QLatin1String("DELETE"));
    text += QLatin1String(body);
    // Every occurrence of "ROW." is replaced, so bodies may use it only as the placeholder; after
    // a delete only OLD holds the asset, and after an insert or update NEW holds it.
    text.replace(QLatin1String("ROW."), first ? QLatin1String("NEW.") : QLatin1String("OLD."));
    return text;
}

// Empty acquisition or residual values count as 0, so the current value is never empty.
const char* const kEntriesBM = R"(AS
DECLARE VARIABLE RT1 NUMERIC(15,2);
BEGIN
  SELECT COALESCE(SUM(A.N_VALOR),0) FROM LANCAMENTOSBM A WHERE A.IDBEMM = ROW.IDBEMM INTO :RT1;
  UPDATE BENSMOVEIS B SET B.N_DEPRECIACAO = :RT1,
    B.N_VALORATUAL = (COALESCE(B.N_VALORAQUISICAO,0) - COALESCE(B.N_VRESIDUAL,0)) + :RT1
  WHERE B.IDBEMM = ROW.IDBEMM;
END)";

// Like kEntriesBM without the residual: the current value is acquisition plus the sum of the
// asset's entries. Example: acquisition 500.00 and entries summing to -120.00 give N_DEPRECIACAO
// -120.00 and N_VALORATUAL 380.00. For a movable asset, acquisition 1000.00, residual 100.00 and
// the same kind of sum, -80.00, give 820.00. Once the last entry is deleted the sum is 0.
const char* const kEntriesBI = R"(AS
DECLARE VARIABLE RT1 NUMERIC(15,2);
BEGIN
  SELECT COALESCE(SUM(A.N_VALOR),0) FROM LANCAMENTOSBI A WHERE A.IDBEMI = ROW.IDBEMI INTO :RT1;
  UPDATE BENSIMOVEIS B SET B.N_DEPRECIACAO = :RT1,
    B.N_VALORATUAL = COALESCE(B.N_VALORAQUISICAO,0) + :RT1
  WHERE B.IDBEMI = ROW.IDBEMI;
END)";

// The latest assessment decides: latest date first, empty dates last, then the higher row
// number, so that equal dates always give the same answer.
const char* const kClassificationBM = R"(AS
DECLARE VARIABLE C1 VARCHAR(1);
DECLARE VARIABLE C2 VARCHAR(1);
DECLARE VARIABLE ANO1 INTEGER;
BEGIN
  ANO1 = 0;
  SELECT FIRST 1 COALESCE(A.CLASSIFICACAO,'2'), COALESCE(A.ESTADO_BEM,'4'), COALESCE(A.I_VIDAUTIL,0)
  FROM CLASSIFICACAO_BM A WHERE A.IDBEMM = ROW.IDBEMM
  ORDER BY A.D_DATA DESC NULLS LAST, A.I_REGISTRO DESC
  INTO :C1, :C2, :ANO1;
  IF (ANO1 = 0) THEN
    UPDATE BENSMOVEIS B SET B.ATIVO = '1', B.ESTADO_BEM = '1', B.I_PREVISAO_ANOS = B.I_ORIGINAL_ANOS
    WHERE B.IDBEMM = ROW.IDBEMM;
  ELSE
    UPDATE BENSMOVEIS B SET B.ATIVO = :C1, B.ESTADO_BEM = :C2, B.I_PREVISAO_ANOS = :ANO1
    WHERE B.IDBEMM = ROW.IDBEMM;
END)";

// C1 starts at '0', and COALESCE turns an empty classification into '2', so C1 stays '0' only when
// the asset has no assessment row (or one stored as '0'); the asset then goes back to ATIVO '1'
// and ESTADO_BEM '1'. The movable variant tests the useful life instead and restores
// I_ORIGINAL_ANOS.
const char* const kClassificationBI = R"(AS
DECLARE VARIABLE C1 VARCHAR(1);
DECLARE VARIABLE C2 VARCHAR(1);
BEGIN
  C1 = '0';
  C2 = '0';
  SELECT FIRST 1 COALESCE(A.CLASSIFICACAO,'2'), COALESCE(A.ESTADO_BEM,'4')
  FROM CLASSIFICACAO_BI A WHERE A.IDBEMI = ROW.IDBEMI
  ORDER BY A.D_DATA DESC NULLS LAST, A.I_REGISTRO DESC
  INTO :C1, :C2;
  IF (C1 = '0') THEN
    UPDATE BENSIMOVEIS B SET B.ATIVO = '1', B.ESTADO_BEM = '1' WHERE B.IDBEMI = ROW.IDBEMI;
  ELSE
    UPDATE BENSIMOVEIS B SET B.ATIVO = :C1, B.ESTADO_BEM = :C2 WHERE B.IDBEMI = ROW.IDBEMI;
END)";

// One row per asset with its current department: the latest placement, chosen like the
// latest assessment; department 0 and no date for an asset never placed.
QString currentDepartment(const char* suffix, const char* assets, const char* key) {
    // %1 is the suffix, %2 the asset table and %3 the key column. Example: ("BM", "BENSMOVEIS",
    // "IDBEMM") gives SP_DEPARTAMENTOATUAL_BM over DEPBM_IDA, returning S_IDBEMM. The three
    // outputs are reset for each asset because SELECT ... INTO leaves its variables unchanged when
    // no row is found, and the previous asset's placement would otherwise be returned again.
    return QStringLiteral(R"(CREATE PROCEDURE SP_DEPARTAMENTOATUAL_%1
RETURNS (S_%3 INTEGER, S_I_REGISTRO INTEGER, S_IDDEPARTAMENTO INTEGER, S_D_DATA DATE)
AS
BEGIN
  FOR SELECT B.%3 FROM %2 B INTO :S_%3 DO
  BEGIN
    S_I_REGISTRO = 0;
    S_IDDEPARTAMENTO = 0;
    S_D_DATA = NULL;
    SELECT FIRST 1 A.I_REGISTRO, A.IDDEPARTAMENTO, A.D_DATA
    FROM DEP%1_IDA A WHERE A.%3 = :S_%3
    ORDER BY A.D_DATA DESC NULLS LAST, A.I_REGISTRO DESC
    INTO :S_I_REGISTRO, :S_IDDEPARTAMENTO, :S_D_DATA;
    SUSPEND;
  END
END)")
        .arg(QLatin1String(suffix), QLatin1String(assets), QLatin1String(key));
}

// The leading space keeps the text from matching createdNames' ^\s*CREATE pattern; isDrop still
// recognises it after simplified().
QString drop(const char* kind, const QString& name) {
    return QStringLiteral(" DROP %1 %2").arg(QLatin1String(kind), name);
}

} // namespace

// For each table the order is drop T1, create T1, drop T2, create T2, because a create fails on a
// name that exists. The entry triggers, the two procedures and the classification triggers give 20
// statements. The procedures read DEPBM_IDA and DEPBI_IDA, and the triggers read tables from list
// A, so this list must run after list A.
const QStringList& listB() {
    static const QStringList list = [] {
        QStringList out;
        const auto triggers = [&](const char* table, const char* body) {
            for (int n = 1; n <= 2; ++n) {
                out << drop("TRIGGER", QStringLiteral("%1_T%2").arg(QLatin1String(table)).arg(n));
                out << pair(table, n, body);
            }
        };
        triggers("LANCAMENTOSBI", kEntriesBI);
        triggers("LANCAMENTOSBM", kEntriesBM);
        out << drop("PROCEDURE", QStringLiteral("SP_DEPARTAMENTOATUAL_BI"))
            << currentDepartment("BI", "BENSIMOVEIS", "IDBEMI");
        out << drop("PROCEDURE", QStringLiteral("SP_DEPARTAMENTOATUAL_BM"))
            << currentDepartment("BM", "BENSMOVEIS", "IDBEMM");
        triggers("CLASSIFICACAO_BI", kClassificationBI);
        triggers("CLASSIFICACAO_BM", kClassificationBM);
        return out;
    }();
    return list;
}

// Unlike runStrict, treats every failure alike, drops included: it catches the db::Error, counts
// it, hands it to failed if one is set, and goes on with the next statement. Any other exception
// type propagates and stops the run.
int runStatements(db::Connection& connection, const QStringList& statements,
                  const std::function<void(int step, int total)>& progress,
                  const std::function<void(const db::Error&)>& failed) {
    int failures = 0;
    const int total = int(statements.size());
    for (int i = 0; i < total; ++i) {
        // Called before the statement runs, with a 1-based step: for 20 statements the calls go
        // from (1, 20) to (20, 20), the last one coming before the last statement.
        if (progress) progress(i + 1, total);
        try {
            connection.execute(statements[i]);
        } catch (const db::Error& e) {
            ++failures;
            if (failed) failed(e);
        }
    }
    return failures;
}

namespace {

// The create statement of list B for an object, by its name.
QString definitionOf(const QString& name) {
    // The \b after the name keeps a name from matching a longer one that starts with it, such as
    // LANCAMENTOSBI_T1 against a trigger named LANCAMENTOSBI_T10. Returns an empty string when no
    // statement of list B creates the name.
    const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(TRIGGER|PROCEDURE)\\s+%1\\b").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& s : listB())
        if (re.match(s).hasMatch()) return s;
    return {};
}

} // namespace

// Returns the triggers and procedures still missing after the repair; an empty list means all of
// them are present and active. A db::Error from inspect or from the existence query is not caught
// and propagates.
QStringList ensureAssetObjects(db::Connection& connection) {
    const auto missing = [&] {
        const schema::Missing m = schema::inspect(connection);
        return m.triggers + m.procedures;
    };
    for (const QString& name : missing()) {
        // Procedures never appear in RDB$TRIGGERS, so they always take the create path; a trigger
        // found here is one inspect saw as inactive, since active triggers are never missing.
        const bool exists =
            connection
                .queryRow(
                    QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"),
                    {name})[0]
                .toInt() > 0;
        try {
            connection.execute(exists ? QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(name)
                                      : definitionOf(name));
        } catch (const db::Error&) {
            // Reported below by name, with everything else still missing.
        }
    }
    // Inspects the catalogue again, so the result reflects what the activations and creates
    // achieved rather than what was attempted.
    return missing();
}

} // namespace upgrades

/*
 * Tests, with QtTest, how the database schema is built and upgraded and how its triggers,
 * procedures and cleanup behave. The helpers in the anonymous namespace describe the expected
 * schema as sorted text in the form that catalogue::tables, foreignKeys, triggers and procedures
 * return, so each check is a plain list comparison. SchemaDatabase supplies a database with the
 * full current schema. TestDatabase with runCreationScript gives the older layout, which
 * upgrades::listA, listB and then addOwnTables bring up to date. The other slots insert assets and
 * sub-records, read back the values the triggers derive on the asset rows, and check
 * cleanup::run's password check, progress callbacks and table emptying.
 */
#include "core/profile.h"
#include "db/cleanup.h"
#include "db/schema.h"
#include "db/own_tables.h"
#include "db/upgrades.h"
#include "tests/support/catalogue.h"
#include "tests/support/schema_database.h"
#include "tests/support/test_database.h"
#include "util/routines.h"

#include <QTest>

using db::Value;

// Both types are used as QTest data columns and read back with QFETCH, which needs them registered
// as metatypes.
Q_DECLARE_METATYPE(db::Value)
Q_DECLARE_METATYPE(Money)

namespace {

// These two columns are appended by expectedTables to every table, so each table's own list leaves
// them out.
const char* const kAudit = "DIGITADO V100, ALTERADO V100";
// Contact columns shared by RESPONSAVEIS, FORNECEDORES, SEGURADORAS and UNIDADES; BENSIMOVEIS
// spells out only the first six of them.
const char* const kAddress = "ENDERECO V100, COMPLEMENTO V50, BAIRRO V50, CIDADE V50, CEP V9, "
                             "UF V2, TELEFONE V15, CELULAR V15, EMAIL V100";
// Land and building columns present in both BENSMOVEIS and BENSIMOVEIS.
const char* const kPropertyData =
    "N_AREATERRENO N, N_AREACONSTRUIDA N, N_FRENTE N, N_FUNDO N, N_LATERALESQUERDA N, "
    "N_LATERALDIREITA N, I_ANDARES I, I_BANHEIROS I, I_QUARTOS I, I_SALAS I, I_COZINHAS I, "
    "I_GARAGENS I, I_AREASABERTAS I, I_AREASSERVICOS I, CARTORIO V100, REGISTRO V30, "
    "LIVRO V30, FLS V30";

// The complete schema after the upgrades, written table by table as the column lists
// describe it ("!" NOT NULL), with the primary key last.
QMap<QString, QStringList> expectedTables() {
    // Each entry reads "columns; key". The text before the semicolon is split on commas, and the
    // key after it is only trimmed, so composite keys are written "A,B" without spaces to match
    // the catalogue's text.
    const QList<std::pair<const char*, QString>> tables = {
        {"GRUPOBENS", "IDGRUPO I!, GRUPO V100, N_DEPRECIACAO N, B_OBSERVACAO T; IDGRUPO"},
        {"CENTROSCUSTOS", "IDCENTRO I!, CENTRO V100; IDCENTRO"},
        {"RESPONSAVEIS", QStringLiteral("IDRESPONSAVEL I!, RESPONSAVEL V100, CARGO V50, RG V20, "
                                        "CPF V14, %1; IDRESPONSAVEL")
                             .arg(kAddress)},
        {"AUTORIZACOES", "IDAUTORIZACAO I!, NUMERO I, DESCRICAO V100, D_DATA D, N_VALOR N, "
                         "IDRESPONSAVEL I, B_OBSERVACAO T; IDAUTORIZACAO"},
        {"FORNECEDORES", QStringLiteral("IDFORNECEDOR I!, FORNECEDOR V100, TIPO V1, CPF V14, "
                                        "CNPJ V18, INSCRICAOESTADUAL V20, B_OBSERVACAO T, %1, "
                                        "SITE V100; IDFORNECEDOR")
                             .arg(kAddress)},
        {"SEGURADORAS", QStringLiteral("IDSEGURADORA I!, SEGURADORA V100, TIPO V1, CNPJ V18, "
                                       "INSCRICAOESTADUAL V20, B_OBSERVACAO T, %1, SITE V100; "
                                       "IDSEGURADORA")
                            .arg(kAddress)},
        {"APOLICES", "IDAPOLICE I!, DESCRICAO V100, IDSEGURADORA I, D_INICIO D, D_FIM D, "
                     "NUMERO V30, N_FRANQUIA N, N_PREMIO N, B_DESCRICAOV T, B_OBSERVACAO T; "
                     "IDAPOLICE"},
        {"UNIDADES", QStringLiteral("IDUNIDADE I!, UNIDADE V100, CNPJ V18, CODIGOUA V4, "
                                    "IDRESPONSAVEL I, B_OBSERVACAO T, %1, SITE V100; IDUNIDADE")
                         .arg(kAddress)},
        {"DEPARTAMENTOS", "IDDEPARTAMENTO I!, DEPARTAMENTO V100, IDUNIDADE I, IDRESPONSAVEL I, "
                          "TELEFONE V15, CELULAR V15, EMAIL V100, SITE V100; IDDEPARTAMENTO"},
        {"GRUPOBI", "IDGRUPOBI I!, GRUPOBI V100; IDGRUPOBI"},
        {"PRINCIPALMOVEIS", "IDPRINCIPAL I!, PRINCIPAL V100; IDPRINCIPAL"},
        {"GRUPOBM", "IDGRUPOBM I!, GRUPOBM V100, I_ANOS I, N_RESIDUAL N, N_DEPRECIACAO N, "
                    "IDPRINCIPAL I; IDGRUPOBM"},
        {"TIPOSA", "IDTIPOA I!, TIPO V100; IDTIPOA"},
        {"TIPOSL", "IDTIPOL I!, TIPO V100, TIPO_T V1; IDTIPOL"},
        {"RECURSOS", "IDRECURSO V11!, RECURSO V100, FINALIDADE V255, TIPORECURSO V1, "
                     "TIRA_TRANSPARENCIA V3, N1 V4; IDRECURSO"},
        {"ESPECIES", "I_ESPECIE I!, ESPECIE V100; I_ESPECIE"},
        {"USUARIOS", "IDUSUARIO V4!, USUARIO V100, CPF V14, SENHA V20, CONFIRMA V20, "
                     "NIVEL V50; IDUSUARIO"},
        {"BENSMOVEIS",
         QStringLiteral(
             "IDBEMM I!, BEM V100, IDGRUPOBM I, IDTIPOA I, IDFORNECEDOR I, %1, "
             "N_VALORAQUISICAO N, N_VALORATUAL N, B_FOTO B, IDAUTORIZACAO I, UNIDADE V20, "
             "SITUACAO V50, TIPO_INC V30, NOTA_ENTRADA V6, PEDIDO V6, D_NOTA D, D_INC D, "
             "N_DEPRECIACAO N, PROPRIEDADE V30, N_DEPR_ANUAL N, B_TESSARA T, B_DEPARTAMENTO T, "
             "I_ESPECIE I, IDRECURSO V11, NOTA_FISCAL V30, D_NOTAFISCAL D, MARCA V100, "
             "MODELO V100, NUMERO_SERIE V50, COMBUSTIVEL V50, ANO_MODELO V4, "
             "ANO_FABRICACAO V4, COR V50, PLACA V20, CHASSI V30, RENAVAM V30, ATIVO V1, "
             "ESTADO_BEM V1, TOMBAMENTO V5, ENTRADA_BEM V1, I_ORIGINAL_ANOS I, "
             "I_PREVISAO_ANOS I, N_PRESIDUAL N, N_VRESIDUAL N, MOTIVO_ATIVO V255; IDBEMM")
             .arg(kPropertyData)},
        {"BENSIMOVEIS",
         QStringLiteral("IDBEMI I!, BEM V100, %1, IDGRUPOBI I, IDTIPOA I, IDFORNECEDOR I, "
                        "I_ESPECIE I, IDRECURSO V11, %2, N_VALORAQUISICAO N, N_VALORATUAL N, "
                        "B_FOTO B, B_IMAGEM B, ATIVO V1, ESTADO_BEM V1, TOMBAMENTO V5, "
                        "N_DEPRECIACAO N, MOTIVO_ATIVO V255; IDBEMI")
             .arg(QStringLiteral("ENDERECO V100, COMPLEMENTO V50, BAIRRO V50, CIDADE V50, "
                                 "CEP V9, UF V2"),
                  kPropertyData)},
        {"LANCAMENTOSBM", "IDBEMM I!, REGISTRO I!, IDTIPOL I, D_DATA D, N_VALOR N; "
                          "IDBEMM,REGISTRO"},
        {"LANCAMENTOSBI", "IDBEMI I!, REGISTRO I!, IDTIPOL I, D_DATA D, N_VALOR N; "
                          "IDBEMI,REGISTRO"},
        {"COMPONENTESBM", "IDBEMM I!, REGISTRO I!, DESCRICAO V100, D_AQUISICAO D, "
                          "D_GARANTIA D; IDBEMM,REGISTRO"},
        {"CLASSIFICACAO_BM", "IDBEMM I!, I_REGISTRO I!, CLASSIFICACAO V1, ESTADO_BEM V1, "
                             "D_DATA D, I_VIDAUTIL I, B_HISTORICO T; IDBEMM,I_REGISTRO"},
        {"CLASSIFICACAO_BI", "IDBEMI I!, I_REGISTRO I!, CLASSIFICACAO V1, ESTADO_BEM V1, "
                             "D_DATA D, B_HISTORICO T; IDBEMI,I_REGISTRO"},
        {"DEPBM_IDA", "IDBEMM I!, I_REGISTRO I!, IDDEPARTAMENTO I, D_DATA D, "
                      "I_AUTORIZACAO I; IDBEMM,I_REGISTRO"},
        {"DEPBI_IDA", "IDBEMI I!, I_REGISTRO I!, IDDEPARTAMENTO I, D_DATA D, "
                      "I_AUTORIZACAO I; IDBEMI,I_REGISTRO"},
        {"AUTORIZACOES_TRANSF", "I_AUTORIZACAO I!, IDDEPARTAMENTO_DE I, IDDEPARTAMENTO_PARA I, "
                                "IDRESPONSAVEL I, D_DATA D, B_HISTORICO T; I_AUTORIZACAO"},
        // Tables of the program's own features.
        {"DEPRECIACOES", "COMPETENCIA D!, IDTIPOL I!, D_PROCESSAMENTO TS!, I_BENS I!, "
                         "N_TOTAL N!; COMPETENCIA"},
        {"DEPRECIACOES_BM", "COMPETENCIA D!, IDBEMM I!, REGISTRO I!, IDGRUPOBM I, "
                            "N_VALORAQUISICAO N, N_VRESIDUAL N, N_DEPRECIACAO N, N_QUOTA N!; "
                            "COMPETENCIA,IDBEMM"},
    };
    // For CENTROSCUSTOS the result is ALTERADO V100, CENTRO V100, DIGITADO V100, IDCENTRO I!,
    // followed by PK(IDCENTRO).
    QMap<QString, QStringList> out;
    for (const auto& [name, text] : tables) {
        // Every entry holds exactly one semicolon, so parts[0] is the column list and parts[1] the
        // key.
        const QStringList parts = text.split(u';');
        // The audit columns are joined before the split and sorted in with the rest, so the
        // declared column order never matters to the comparison.
        QStringList columns = (parts[0] + u',' + QLatin1String(kAudit)).split(u',');
        for (QString& c : columns)
            c = c.trimmed();
        // Only the columns are sorted, which keeps the PK entry last, where the comparisons expect
        // the catalogue to put it.
        columns.sort();
        columns << QStringLiteral("PK(%1)").arg(parts[1].trimmed());
        out[QLatin1String(name)] = columns;
    }
    return out;
}

// Lists the seven foreign keys of the current schema. Every sub-record table points at its asset
// table with cascading delete and update, which assetDeleteAndRenumberCarrySubRecords relies on.
QStringList expectedForeignKeys() {
    QStringList out;
    for (const auto& [name, table, key, master] : std::initializer_list<std::array<const char*, 4>>{
             {"FK_LANCAMENTOSBM_1", "LANCAMENTOSBM", "IDBEMM", "BENSMOVEIS"},
             {"FK_LANCAMENTOSBI_1", "LANCAMENTOSBI", "IDBEMI", "BENSIMOVEIS"},
             {"FK_COMPONENTESBM_1", "COMPONENTESBM", "IDBEMM", "BENSMOVEIS"},
             {"FK_CLASSIFICACAO_BM_1", "CLASSIFICACAO_BM", "IDBEMM", "BENSMOVEIS"},
             {"FK_CLASSIFICACAO_BI_1", "CLASSIFICACAO_BI", "IDBEMI", "BENSIMOVEIS"},
             {"FK_DEPBM_IDA_1", "DEPBM_IDA", "IDBEMM", "BENSMOVEIS"},
             {"FK_DEPBI_IDA_1", "DEPBI_IDA", "IDBEMI", "BENSIMOVEIS"}})
        out << QStringLiteral("%1 %2(%3) -> %4 delete CASCADE update CASCADE")
                   .arg(QLatin1String(name), QLatin1String(table), QLatin1String(key),
                        QLatin1String(master));
    // Sorted by name, the order in which the comparisons expect catalogue::foreignKeys to list
    // them.
    out.sort();
    return out;
}

// Lists two triggers for each of the four tables whose rows feed values derived on the asset rows,
// eight in all.
QStringList expectedTriggers() {
    QStringList out;
    for (const char* table :
         {"LANCAMENTOSBM", "LANCAMENTOSBI", "CLASSIFICACAO_BM", "CLASSIFICACAO_BI"}) {
        // 18: after insert or update; 6: after delete.
        out << QStringLiteral("%1_T1 %1 type 18 position 0 active").arg(QLatin1String(table));
        out << QStringLiteral("%1_T2 %1 type 6 position 0 active").arg(QLatin1String(table));
    }
    out.sort();
    return out;
}

// The two current-department procedures with their output parameters, already in sorted order
// because BI precedes BM.
const QStringList kProcedures = {
    QStringLiteral("SP_DEPARTAMENTOATUAL_BI(S_IDBEMI,S_I_REGISTRO,S_IDDEPARTAMENTO,S_D_DATA)"),
    QStringLiteral("SP_DEPARTAMENTOATUAL_BM(S_IDBEMM,S_I_REGISTRO,S_IDDEPARTAMENTO,S_D_DATA)")};

// A database as an older installation has it: the creation script alone.
void runCreationScript(db::Connection& c) {
    // Runs each creation statement in order on the given connection; no upgrade list is applied.
    for (const QString& s : schema::creationScript())
        c.execute(s);
}

// Parses a decimal literal into Money and dereferences the result; only literal amounts are passed
// in.
Money money(const char* text) {
    return *Money::fromDecimal(QString::fromLatin1(text));
}

// Inserts a movable asset with N_VALORATUAL and N_DEPRECIACAO at 0 and ATIVO and ESTADO_BEM at
// '1'. originalYears goes into both I_ORIGINAL_ANOS and I_PREVISAO_ANOS, so a test can see when a
// trigger restores the forecast. A null acquisition or residual is stored as NULL.
void addMovable(db::Connection& c, int id, const Value& acquisition, const Value& residual,
                int originalYears = 10) {
    c.execute("INSERT INTO BENSMOVEIS (IDBEMM, BEM, N_VALORAQUISICAO, N_VRESIDUAL, "
              "N_VALORATUAL, N_DEPRECIACAO, I_ORIGINAL_ANOS, I_PREVISAO_ANOS, ATIVO, ESTADO_BEM) "
              "VALUES (?, 'CADEIRA', ?, ?, 0, 0, ?, ?, '1', '1')",
              {id, acquisition, residual, originalYears, originalYears});
}

// Inserts a real-estate asset with the same zeroed derived values. BENSIMOVEIS has no residual
// column, so its current value comes from acquisition plus entries alone.
void addProperty(db::Connection& c, int id, const Value& acquisition) {
    c.execute("INSERT INTO BENSIMOVEIS (IDBEMI, BEM, N_VALORAQUISICAO, N_VALORATUAL, "
              "N_DEPRECIACAO, ATIVO, ESTADO_BEM) VALUES (?, 'ESCOLA', ?, 0, 0, '1', '1')",
              {id, acquisition});
}

// Reads one row of the named columns for the asset whose key equals id. The column, table and key
// names are spliced into the SQL text, and only the id is bound.
db::Row asset(db::Connection& c, const char* columns, const char* table, const char* key, int id) {
    return c.queryRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(QLatin1String(columns), QLatin1String(table), QLatin1String(key)),
                      {id});
}

} // namespace

// QtTest runs each private slot as a test function; valueEntriesMovable runs once per row that
// valueEntriesMovable_data adds.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void newDatabaseHasFirstUser();
    void newDatabaseHasFullSchema();
    void creationScriptIsTheOlderSchema();
    void listAUpgradesOlderDatabase();
    void listARunAgainOnlyRecreatesKeys();
    void listBCreatesTriggersAndRunsAgain();
    void runnerNeverStopsEarly();

    void valueEntriesMovable();
    void valueEntriesMovable_data();
    void valueEntriesRealEstate();
    void classificationMovable();
    void classificationRealEstate();
    void latestRowIsDeterministic();
    void currentDepartment();
    void assetDeleteAndRenumberCarrySubRecords();

    void cleanupRefusesWrongPassword();
    void cleanupEmptiesAllButUsers();
    void cleanupWithoutCascadesEmptiesInOneRun();
};

void TestSchema::newDatabaseHasFirstUser() {
    // A new SchemaDatabase must hold exactly one user, with SENHA and NIVEL passed through the
    // routines cipher.
    SchemaDatabase t;
    const auto row = t.connection().queryRow(
        "SELECT IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL FROM USUARIOS");
    QCOMPARE(row.size(), 6);
    // The cipher shift comes from the profile. It must be positive so that the stored password
    // differs from ADMIN, which a later check confirms.
    const int shift = profile().shiftCount;
    QVERIFY(shift > 0);
    QCOMPARE(row[0].toText(), QStringLiteral("0001"));
    QCOMPARE(row[1].toText(), QStringLiteral("ADMINISTRADOR"));
    QVERIFY(routines::isValidCpf(row[2].toText()));
    QCOMPARE(row[2].toText().size(), 14);
    QCOMPARE(row[3].toText(), routines::encipher(QStringLiteral("ADMIN"), shift));
    // CONFIRMA holds the same enciphered text as SENHA.
    QCOMPARE(row[4].toText(), row[3].toText());
    // NIVEL is compared after deciphering, so it is stored enciphered as well.
    QCOMPARE(routines::decipher(row[5].toText(), shift), QStringLiteral("ADMINISTRADOR"));
    QVERIFY(row[3].toText() != QStringLiteral("ADMIN"));
    QCOMPARE(t.connection().queryRow("SELECT COUNT(*) FROM USUARIOS")[0].toInt(), 1);
}

void TestSchema::newDatabaseHasFullSchema() {
    SchemaDatabase t;
    auto& c = t.connection();
    const auto actual = catalogue::tables(c);
    const auto expected = expectedTables();
    // Comparing the key lists first reports a missing or extra table by name; the loop after it
    // then shows which columns differ in each table.
    QCOMPARE(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(actual.value(it.key()), it.value());
    QCOMPARE(catalogue::foreignKeys(c), expectedForeignKeys());
    QCOMPARE(catalogue::triggers(c), expectedTriggers());
    QCOMPARE(catalogue::procedures(c), kProcedures);
    // The database's default character set, read from the RDB$DATABASE system table, must be
    // WIN1252.
    QCOMPARE(c.queryRow("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")[0].toText(),
             QStringLiteral("WIN1252"));
}

void TestSchema::creationScriptIsTheOlderSchema() {
    TestDatabase t;
    // The creation script yields 20 tables: the 29 of the full schema, minus the seven listed
    // below, minus the two DEPRECIACOES tables.
    runCreationScript(t.connection());
    const auto tables = catalogue::tables(t.connection());
    for (const char* absent : {"RECURSOS", "PRINCIPALMOVEIS", "CLASSIFICACAO_BM",
                               "CLASSIFICACAO_BI", "DEPBM_IDA", "DEPBI_IDA", "AUTORIZACOES_TRANSF"})
        QVERIFY2(!tables.contains(QLatin1String(absent)), absent);
    QCOMPARE(tables.size(), 20);
    QVERIFY(!tables["UNIDADES"].contains(QStringLiteral("CNPJ V18")));
    QVERIFY(!tables["GRUPOBM"].contains(QStringLiteral("I_ANOS I")));
    QVERIFY(!tables["BENSMOVEIS"].contains(QStringLiteral("N_VRESIDUAL N")));
    QVERIFY(!tables["BENSIMOVEIS"].contains(QStringLiteral("N_DEPRECIACAO N")));
    // N_DEPRECIACAO already exists on BENSMOVEIS but not yet on BENSIMOVEIS.
    QVERIFY(tables["BENSMOVEIS"].contains(QStringLiteral("N_DEPRECIACAO N")));
    // The older database has only three foreign keys, all restricting delete and update.
    QCOMPARE(catalogue::foreignKeys(t.connection()),
             (QStringList{"FK_COMPONENTESBM_1 COMPONENTESBM(IDBEMM) -> BENSMOVEIS delete RESTRICT "
                          "update RESTRICT",
                          "FK_LANCAMENTOSBI_1 LANCAMENTOSBI(IDBEMI) -> BENSIMOVEIS delete RESTRICT "
                          "update RESTRICT",
                          "FK_LANCAMENTOSBM_1 LANCAMENTOSBM(IDBEMM) -> BENSMOVEIS delete RESTRICT "
                          "update RESTRICT"}));
    QVERIFY(catalogue::triggers(t.connection()).isEmpty());
}

void TestSchema::listAUpgradesOlderDatabase() {
    TestDatabase t;
    auto& c = t.connection();
    runCreationScript(c);
    QList<std::pair<int, int>> steps;
    // The callback receives the 1-based step and the total for every statement, failed ones
    // included, so 51 statements give 51 calls ending at (51, 51).
    const int failures = upgrades::runStatements(c, upgrades::listA(), [&](int s, int n) {
        steps.append({s, n});
    });
    // The current schema has seven foreign keys and the older one three, so four of listA's drops
    // find nothing to drop.
    QCOMPARE(upgrades::listA().size(), 51);
    // Only the drops of the four keys that an older database never had.
    QCOMPARE(failures, 4);
    QCOMPARE(steps.size(), 51);
    QCOMPARE(steps.last(), std::make_pair(51, 51));
    upgrades::addOwnTables(c); // our own step, after the lists
    // A freshly built database serves as the reference, so the tables after listA and addOwnTables
    // must match it exactly.
    SchemaDatabase full;
    QCOMPARE(catalogue::tables(c), catalogue::tables(full.connection()));
    QCOMPARE(catalogue::foreignKeys(c), expectedForeignKeys());
    // The funding-source registry works on the new table.
    c.execute("INSERT INTO RECURSOS (IDRECURSO, RECURSO) VALUES ('0001.02.003', 'FUNDEB')");
    // IDRECURSO is text. The dotted and the plain forms are accepted as distinct keys, and the
    // 11-character dotted form fits V11.
    c.execute("INSERT INTO RECURSOS (IDRECURSO, RECURSO) VALUES ('000102003', 'OUTRO')");
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM RECURSOS")[0].toInt(), 2);
}

void TestSchema::listARunAgainOnlyRecreatesKeys() {
    // Runs listA a second time on a current database that holds data, to show it changes nothing
    // but the foreign keys.
    SchemaDatabase t;
    auto& c = t.connection();
    addMovable(c, 1, money("100.00"), money("10.00"));
    c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (1, 1, -5)");
    const auto tablesBefore = catalogue::tables(c);
    // Primary keys are captured together with their index names, so a primary key recreated under
    // a new index would show up as a difference.
    const auto idsBefore = c.query(
        "SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS "
        "WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1");
    const int failures = upgrades::runStatements(c, upgrades::listA());
    // Everything fails but the seven drop-and-add pairs of the foreign keys.
    QCOMPARE(failures, 51 - 14);
    QCOMPARE(catalogue::tables(c), tablesBefore);
    QCOMPARE(catalogue::foreignKeys(c), expectedForeignKeys());
    QCOMPARE(catalogue::triggers(c), expectedTriggers());
    QCOMPARE(c.query("SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$INDEX_NAME) FROM "
                     "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                     "ORDER BY 1")
                 .rows,
             idsBefore.rows);
    // The triggers still derive the values. The 100.00 acquisition minus the 10.00 residual is
    // 90.00; adding the -5 entry gives 85.00, and N_DEPRECIACAO holds the sum, -5.00.
    const auto a = asset(c, "N_DEPRECIACAO, N_VALORATUAL", "BENSMOVEIS", "IDBEMM", 1);
    QCOMPARE(a[0].toMoney(), money("-5.00"));
    QCOMPARE(a[1].toMoney(), money("85.00"));
    // The entry survives the drop and re-add of its foreign key.
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM LANCAMENTOSBM")[0].toInt(), 1);
}

void TestSchema::listBCreatesTriggersAndRunsAgain() {
    // Applies listB after listA on an older database; the run has no triggers before listB.
    TestDatabase t;
    auto& c = t.connection();
    runCreationScript(c);
    upgrades::runStatements(c, upgrades::listA());
    QVERIFY(catalogue::triggers(c).isEmpty());
    const QStringList& b = upgrades::listB();
    QCOMPARE(b.size(), 20);
    // Every even index holds a drop of a trigger or procedure, written with a leading space. The
    // ten odd entries succeed on both runs, leaving eight triggers and two procedures.
    for (int i = 0; i < b.size(); i += 2)
        QVERIFY2(b[i].startsWith(QLatin1String(" DROP TRIGGER ")) ||
                     b[i].startsWith(QLatin1String(" DROP PROCEDURE ")),
                 qPrintable(b[i]));
    // On the first run there is nothing to drop, so exactly the ten drops fail.
    QCOMPARE(upgrades::runStatements(c, b), 10); // every drop, nothing else
    QCOMPARE(catalogue::triggers(c), expectedTriggers());
    QCOMPARE(catalogue::procedures(c), kProcedures);
    // On the second run each drop finds the object the first run created, so nothing fails.
    QCOMPARE(upgrades::runStatements(c, b), 0); // drop and create again
    QCOMPARE(catalogue::triggers(c), expectedTriggers());
    // With a NULL residual the base is the full 50.00 acquisition. The entry of 7 raises the
    // current value to 57.00, showing that the recreated trigger fires.
    addMovable(c, 1, money("50.00"), Value());
    c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (1, 1, 7)");
    QCOMPARE(asset(c, "N_VALORATUAL", "BENSMOVEIS", "IDBEMM", 1)[0].toMoney(), money("57.00"));
}

void TestSchema::runnerNeverStopsEarly() {
    // Checks that runStatements counts failures, reports each step before its statement runs, and
    // goes on to the last statement whatever fails.
    TestDatabase t;
    auto& c = t.connection();
    QList<std::pair<int, int>> steps;
    int a2AtItsStep = -1;
    // Records every (step, total) pair; at step 4 it also checks whether table A2 exists yet.
    const auto record = [&](int s, int n) {
        steps.append({s, n});
        // Each step is reported as its statement starts.
        if (s == 4 && c.isOpen())
            a2AtItsStep = c.queryRow("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                     "RDB$RELATION_NAME = 'A2'")[0].toInt();
    };
    // Statement 2 is not valid SQL and statement 3 repeats the creation of A1, so exactly these
    // two fail; statement 4 creates A2.
    const QStringList statements = {"CREATE TABLE A1 (X INTEGER)", "CREATE TABLE ??",
                                    "CREATE TABLE A1 (X INTEGER)", "CREATE TABLE A2 (X INTEGER)"};
    QCOMPARE(upgrades::runStatements(c, statements, record), 2);
    QCOMPARE(steps, (QList<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    // A2 was absent when step 4 was reported, yet it exists afterwards, so each report comes
    // before its statement runs.
    QCOMPARE(a2AtItsStep, 0);
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM A2")[0].toInt(), 0);
    // A lost connection fails every statement; the run still goes to the end.
    c.close();
    steps.clear();
    // After close all four statements fail, and all four steps are still reported.
    QCOMPARE(upgrades::runStatements(c, statements, record), 4);
    QCOMPARE(steps.size(), 4);
}

// Each row gives the asset's base, which is its current value with no entries: acquisition minus
// residual, with NULL counting as zero. For example, 1000.00 - 100.00 = 900.00.
void TestSchema::valueEntriesMovable_data() {
    QTest::addColumn<Value>("acquisition");
    QTest::addColumn<Value>("residual");
    QTest::addColumn<Money>("base"); // current value without entries
    QTest::newRow("both set") << Value(money("1000.00")) << Value(money("100.00"))
                              << money("900.00");
    QTest::newRow("no residual value")
        << Value(money("1000.00")) << Value::null() << money("1000.00");
    QTest::newRow("no acquisition value") << Value::null() << Value(money("0.00")) << money("0.00");
    QTest::newRow("neither") << Value::null() << Value::null() << money("0.00");
}

// Inserts, updates and deletes entries of one asset. After each statement, N_DEPRECIACAO must hold
// the sum of the entries and N_VALORATUAL the base plus that sum.
void TestSchema::valueEntriesMovable() {
    QFETCH(Value, acquisition);
    QFETCH(Value, residual);
    QFETCH(Money, base);
    SchemaDatabase t;
    auto& c = t.connection();
    addMovable(c, 1, acquisition, residual);
    addMovable(c, 2, money("5.00"), money("1.00"));
    // "sum current", "NULL" for an empty current value.
    const auto values = [&] {
        const auto a = asset(c, "N_DEPRECIACAO, N_VALORATUAL", "BENSMOVEIS", "IDBEMM", 1);
        return a[0].toMoney().toDecimalString() + u' ' +
               (a[1].isNull() ? QStringLiteral("NULL") : a[1].toMoney().toDecimalString());
    };
    // Builds the expected text for a given entry sum. For "both set" and -50.00 it expects a sum
    // of -50.00 and a current value of 850.00.
    const auto expected = [&](const char* sum) {
        return money(sum).toDecimalString() + u' ' + (base + money(sum)).toDecimalString();
    };
    c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL, D_DATA, N_VALOR) "
              "VALUES (1, 1, 1, ?, ?)",
              {QDate(2019, 3, 1), money("-50.00")});
    QCOMPARE(values(), expected("-50.00"));
    c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL, N_VALOR) VALUES (1, 2, 2, ?)",
              {money("10.01")});
    // -50.00 + 10.01 = -39.99; the second entry has no date and still counts.
    QCOMPARE(values(), expected("-39.99"));
    c.execute("UPDATE LANCAMENTOSBM SET N_VALOR = ? WHERE IDBEMM = 1 AND REGISTRO = 1",
              {money("-30.00")});
    // Entry 1 changed to -30.00 gives -30.00 + 10.01 = -19.99, so an update recomputes the sum
    // rather than adding to it.
    QCOMPARE(values(), expected("-19.99"));
    c.execute("DELETE FROM LANCAMENTOSBM WHERE IDBEMM = 1 AND REGISTRO = 2");
    QCOMPARE(values(), expected("-30.00"));
    c.execute("DELETE FROM LANCAMENTOSBM WHERE IDBEMM = 1");
    // With no entries left the sum is 0.00 and the current value returns to the base. It is never
    // left NULL, even when acquisition is NULL.
    QCOMPARE(values(), expected("0.00"));
    // The other asset was never touched.
    const auto other = asset(c, "N_DEPRECIACAO, N_VALORATUAL", "BENSMOVEIS", "IDBEMM", 2);
    // Its current value stays at the 0 that addMovable inserted and is not recomputed to 5.00 -
    // 1.00 = 4.00, so the triggers touch only the asset whose entries changed.
    QCOMPARE(other[1].toMoney(), money("0.00"));
}

void TestSchema::valueEntriesRealEstate() {
    // The entries 12500.50 and -0.50 sum to 12500.00, which is added to the 250000.00 acquisition
    // for 262500.00. A property with NULL acquisition takes its entries' 300.00 as its current
    // value.
    SchemaDatabase t;
    auto& c = t.connection();
    addProperty(c, 1, money("250000.00"));
    addProperty(c, 2, Value());
    c.execute("INSERT INTO LANCAMENTOSBI (IDBEMI, REGISTRO, N_VALOR) VALUES (1, 1, ?)",
              {money("12500.50")});
    c.execute("INSERT INTO LANCAMENTOSBI (IDBEMI, REGISTRO, N_VALOR) VALUES (1, 2, ?)",
              {money("-0.50")});
    c.execute("INSERT INTO LANCAMENTOSBI (IDBEMI, REGISTRO, N_VALOR) VALUES (2, 1, ?)",
              {money("300.00")});
    auto a = asset(c, "N_DEPRECIACAO, N_VALORATUAL", "BENSIMOVEIS", "IDBEMI", 1);
    QCOMPARE(a[0].toMoney(), money("12500.00"));
    QCOMPARE(a[1].toMoney(), money("262500.00"));
    QCOMPARE(asset(c, "N_VALORATUAL", "BENSIMOVEIS", "IDBEMI", 2)[0].toMoney(), money("300.00"));
    // Deleting all entries restores the acquisition value as the current value.
    c.execute("DELETE FROM LANCAMENTOSBI WHERE IDBEMI = 1");
    a = asset(c, "N_DEPRECIACAO, N_VALORATUAL", "BENSIMOVEIS", "IDBEMI", 1);
    QCOMPARE(a[0].toMoney(), money("0.00"));
    QCOMPARE(a[1].toMoney(), money("250000.00"));
}

void TestSchema::classificationMovable() {
    // The latest dated CLASSIFICACAO_BM row is copied to the asset: CLASSIFICACAO into ATIVO,
    // ESTADO_BEM into ESTADO_BEM and I_VIDAUTIL into I_PREVISAO_ANOS.
    SchemaDatabase t;
    auto& c = t.connection();
    addMovable(c, 1, money("10.00"), money("1.00"), 10);
    const auto state = [&] {
        const auto a = asset(c, "ATIVO, ESTADO_BEM, I_PREVISAO_ANOS", "BENSMOVEIS", "IDBEMM", 1);
        return QStringLiteral("%1 %2 %3").arg(a[0].toText(), a[1].toText()).arg(a[2].toInt());
    };
    const QString insert = "INSERT INTO CLASSIFICACAO_BM (IDBEMM, I_REGISTRO, CLASSIFICACAO, "
                           "ESTADO_BEM, D_DATA, I_VIDAUTIL) VALUES (1, ?, ?, ?, ?, ?)";
    c.execute(insert, {1, "5", "3", QDate(2019, 1, 10), 3});
    QCOMPARE(state(), QStringLiteral("5 3 3"));
    // An earlier assessment changes nothing.
    c.execute(insert, {2, "2", "2", QDate(2018, 1, 10), 7});
    QCOMPARE(state(), QStringLiteral("5 3 3"));
    // A later one without useful life gives back the defaults and the group's life.
    c.execute(insert, {3, "4", Value(), QDate(2019, 6, 1), Value()});
    // Although this row carries classification 4, its NULL useful life yields ATIVO 1, ESTADO_BEM
    // 1 and the 10 years that addMovable stored in I_ORIGINAL_ANOS.
    QCOMPARE(state(), QStringLiteral("1 1 10"));
    // Once the useful life is set, the row's classification 4 and life 2 are used.
    c.execute("UPDATE CLASSIFICACAO_BM SET I_VIDAUTIL = 2 WHERE IDBEMM = 1 AND I_REGISTRO = 3");
    QCOMPARE(state(), QStringLiteral("4 4 2")); // empty state counts as "4"
    c.execute(
        "UPDATE CLASSIFICACAO_BM SET CLASSIFICACAO = NULL WHERE IDBEMM = 1 AND I_REGISTRO = 3");
    QCOMPARE(state(), QStringLiteral("2 4 2")); // empty classification counts as "2"
    c.execute("DELETE FROM CLASSIFICACAO_BM WHERE IDBEMM = 1 AND I_REGISTRO = 3");
    // Deleting the latest row falls back to the 2019-01-10 row, not the earlier 2018 one.
    QCOMPARE(state(), QStringLiteral("5 3 3"));
    c.execute("DELETE FROM CLASSIFICACAO_BM WHERE IDBEMM = 1");
    // With no rows left the asset returns to 1, 1 and its original 10 years.
    QCOMPARE(state(), QStringLiteral("1 1 10"));
}

void TestSchema::classificationRealEstate() {
    // The real-estate side copies only CLASSIFICACAO and ESTADO_BEM. A row with both NULL yields 2
    // and 4, and no rows yields 1 and 1.
    SchemaDatabase t;
    auto& c = t.connection();
    addProperty(c, 1, money("10.00"));
    const auto state = [&] {
        const auto a = asset(c, "ATIVO, ESTADO_BEM", "BENSIMOVEIS", "IDBEMI", 1);
        return a[0].toText() + u' ' + a[1].toText();
    };
    const QString insert = "INSERT INTO CLASSIFICACAO_BI (IDBEMI, I_REGISTRO, CLASSIFICACAO, "
                           "ESTADO_BEM, D_DATA) VALUES (1, ?, ?, ?, ?)";
    c.execute(insert, {1, "3", "2", QDate(2019, 2, 1)});
    QCOMPARE(state(), QStringLiteral("3 2"));
    c.execute(insert, {2, Value(), Value(), QDate(2019, 3, 1)});
    QCOMPARE(state(), QStringLiteral("2 4"));
    c.execute("DELETE FROM CLASSIFICACAO_BI WHERE IDBEMI = 1 AND I_REGISTRO = 2");
    QCOMPARE(state(), QStringLiteral("3 2"));
    c.execute("DELETE FROM CLASSIFICACAO_BI WHERE IDBEMI = 1");
    QCOMPARE(state(), QStringLiteral("1 1"));
}

// Rows sharing the latest date: the higher row number wins, whatever the order of insertion;
// a row without a date never beats a dated one.
void TestSchema::latestRowIsDeterministic() {
    SchemaDatabase t;
    auto& c = t.connection();
    addMovable(c, 1, money("10.00"), money("0.00"));
    addProperty(c, 1, money("10.00"));
    const QDate day(2019, 5, 5);
    c.execute("INSERT INTO CLASSIFICACAO_BM (IDBEMM, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, "
              "D_DATA, I_VIDAUTIL) VALUES (1, 2, '3', '2', ?, 4)",
              {day});
    c.execute("INSERT INTO CLASSIFICACAO_BM (IDBEMM, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, "
              "D_DATA, I_VIDAUTIL) VALUES (1, 1, '5', '4', ?, 1)",
              {day});
    // The undated row has the highest row number but still loses to the dated ones.
    c.execute("INSERT INTO CLASSIFICACAO_BM (IDBEMM, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, "
              "D_DATA, I_VIDAUTIL) VALUES (1, 3, '4', '4', NULL, 9)");
    auto a = asset(c, "ATIVO, ESTADO_BEM, I_PREVISAO_ANOS", "BENSMOVEIS", "IDBEMM", 1);
    // Row 2 beats row 1 on the same day, so the asset gets ATIVO 3 and a useful life of 4.
    QCOMPARE(a[0].toText(), QStringLiteral("3"));
    QCOMPARE(a[2].toInt(), 4);
    c.execute("INSERT INTO CLASSIFICACAO_BI (IDBEMI, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, "
              "D_DATA) VALUES (1, 2, '3', '2', ?)",
              {day});
    c.execute("INSERT INTO CLASSIFICACAO_BI (IDBEMI, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, "
              "D_DATA) VALUES (1, 1, '5', '4', ?)",
              {day});
    c.execute("INSERT INTO CLASSIFICACAO_BI (IDBEMI, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, "
              "D_DATA) VALUES (1, 3, '4', '4', NULL)");
    a = asset(c, "ATIVO, ESTADO_BEM", "BENSIMOVEIS", "IDBEMI", 1);
    // The same rule holds for real estate: row 2's classification 3 and state 2.
    QCOMPARE(a[0].toText() + a[1].toText(), QStringLiteral("32"));
}

void TestSchema::currentDepartment() {
    SchemaDatabase t;
    auto& c = t.connection();
    // Runs the same four cases for movables (BM) and real estate (BI), building the table, key and
    // procedure names from the side.
    for (const char* side : {"BM", "BI"}) {
        const bool movable = QLatin1String(side) == QLatin1String("BM");
        const QString key = movable ? QStringLiteral("IDBEMM") : QStringLiteral("IDBEMI");
        // Four assets per side; asset 4 never gets a department row.
        for (int id = 1; id <= 4; ++id)
            movable ? addMovable(c, id, money("1.00"), money("0.00"))
                    : addProperty(c, id, money("1.00"));
        const QString insert = QStringLiteral("INSERT INTO DEP%1_IDA (%2, I_REGISTRO, "
                                              "IDDEPARTAMENTO, D_DATA) VALUES (?, ?, ?, ?)")
                                   .arg(QLatin1String(side), key);
        // 1: the later date wins over the higher row number.
        c.execute(insert, {1, 1, 10, QDate(2019, 8, 1)});
        c.execute(insert, {1, 2, 20, QDate(2019, 2, 1)});
        // 2: same date, the higher row number wins; the undated row comes last.
        c.execute(insert, {2, 3, 30, QDate(2019, 4, 4)});
        c.execute(insert, {2, 1, 10, QDate(2019, 4, 4)});
        c.execute(insert, {2, 4, 40, Value()});
        // 3: only an undated row. 4: never placed.
        c.execute(insert, {3, 1, 50, Value()});
        // The procedure returns one row per asset, here ordered by asset key, including assets
        // that have no department row.
        const auto r =
            c.query(QStringLiteral("SELECT A.S_%1, A.S_I_REGISTRO, A.S_IDDEPARTAMENTO, "
                                   "A.S_D_DATA FROM SP_DEPARTAMENTOATUAL_%2 A ORDER BY 1")
                        .arg(key, QLatin1String(side)));
        QCOMPARE(r.rows.size(), 4);
        const auto text = [&](int i) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(r.rows[i][0].toInt())
                .arg(r.rows[i][1].toInt())
                .arg(r.rows[i][2].toInt())
                .arg(r.rows[i][3].toDate().toString(Qt::ISODate));
        };
        QCOMPARE(text(0), QStringLiteral("1 1 10 2019-08-01"));
        // Rows 3 and 1 share a date, so row 3 wins; the undated row 4 loses despite its higher
        // number.
        QCOMPARE(text(1), QStringLiteral("2 3 30 2019-04-04"));
        // An asset with only an undated row still gets that row, with an empty date.
        QCOMPARE(text(2), QStringLiteral("3 1 50 "));
        // For an asset never placed, the registry and department read as 0 through toInt and the
        // date is NULL, yet the column keeps its Date type.
        QCOMPARE(text(3), QStringLiteral("4 0 0 "));
        QVERIFY(r.rows[3][3].isNull());
        QCOMPARE(r.columns[3].type, db::Column::Type::Date);
    }
}

void TestSchema::assetDeleteAndRenumberCarrySubRecords() {
    // The cascading foreign keys carry sub-records along: renumbering an asset moves all four
    // kinds and deleting it removes them. Department and authorization rows are not linked to the
    // movement tables.
    SchemaDatabase t;
    auto& c = t.connection();
    addMovable(c, 1, money("100.00"), money("10.00"));
    addMovable(c, 2, money("100.00"), money("10.00"));
    addProperty(c, 1, money("100.00"));
    // The authorization names department 2 before that department exists; nothing ties the two
    // tables.
    c.execute("INSERT INTO AUTORIZACOES_TRANSF (I_AUTORIZACAO, IDDEPARTAMENTO_DE, "
              "IDDEPARTAMENTO_PARA) VALUES (1, 1, 2)");
    c.execute(
        "INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'ALMOXARIFADO')");
    for (int id : {1, 2}) {
        c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (?, 1, -3)", {id});
        c.execute(
            "INSERT INTO COMPONENTESBM (IDBEMM, REGISTRO, DESCRICAO) VALUES (?, 1, 'TECLADO')",
            {id});
        c.execute("INSERT INTO CLASSIFICACAO_BM (IDBEMM, I_REGISTRO, CLASSIFICACAO, I_VIDAUTIL) "
                  "VALUES (?, 1, '2', 5)",
                  {id});
        c.execute("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, I_AUTORIZACAO) "
                  "VALUES (?, 1, 2, 1)",
                  {id});
    }
    c.execute("INSERT INTO LANCAMENTOSBI (IDBEMI, REGISTRO, N_VALOR) VALUES (1, 1, 4)");
    c.execute(
        "INSERT INTO CLASSIFICACAO_BI (IDBEMI, I_REGISTRO, CLASSIFICACAO) VALUES (1, 1, '3')");
    c.execute("INSERT INTO DEPBI_IDA (IDBEMI, I_REGISTRO, IDDEPARTAMENTO) VALUES (1, 1, 2)");
    const QStringList movableSubs = {"LANCAMENTOSBM", "COMPONENTESBM", "CLASSIFICACAO_BM",
                                     "DEPBM_IDA"};
    const auto count = [&](const QString& table, int id) {
        // DEPBI_IDA does not end in BI, so the prefix test is what picks IDBEMI for it.
        const QString key =
            table.endsWith(QLatin1String("BI")) || table.startsWith(QLatin1String("DEPBI"))
                ? QStringLiteral("IDBEMI")
                : QStringLiteral("IDBEMM");
        return c
            .queryRow(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key),
                      {id})[0]
            .toInt();
    };
    // Deleting a department or an authorization leaves the history alone.
    c.execute("DELETE FROM DEPARTAMENTOS");
    c.execute("DELETE FROM AUTORIZACOES_TRANSF");
    // The movement row still names department 2 and authorization 1 after both are gone, as no
    // foreign key covers them.
    QCOMPARE(count("DEPBM_IDA", 1), 1);
    // Renumbering carries the sub-records and keeps the derived values.
    c.execute("UPDATE BENSMOVEIS SET IDBEMM = 9 WHERE IDBEMM = 2");
    for (const QString& table : movableSubs) {
        QCOMPARE(count(table, 2), 0);
        QCOMPARE(count(table, 9), 1);
    }
    auto a =
        asset(c, "N_DEPRECIACAO, N_VALORATUAL, ATIVO, I_PREVISAO_ANOS", "BENSMOVEIS", "IDBEMM", 9);
    QCOMPARE(a[0].toMoney(), money("-3.00"));
    QCOMPARE(a[1].toMoney(), money("87.00"));
    QCOMPARE(a[2].toText(), QStringLiteral("2"));
    // Deleting an asset deletes its sub-records in the same statement.
    QCOMPARE(c.execute("DELETE FROM BENSMOVEIS WHERE IDBEMM = 1"), 1);
    for (const QString& table : movableSubs) {
        QCOMPARE(count(table, 1), 0);
        QCOMPARE(count(table, 9), 1);
    }
    c.execute("DELETE FROM BENSIMOVEIS WHERE IDBEMI = 1");
    for (const char* table : {"LANCAMENTOSBI", "CLASSIFICACAO_BI", "DEPBI_IDA"})
        QCOMPARE(count(QLatin1String(table), 1), 0);
}

void TestSchema::cleanupRefusesWrongPassword() {
    // The typed password must equal the expected one exactly. Lowercase, one character short, a
    // trailing space and empty all fail.
    SchemaDatabase t;
    auto& c = t.connection();
    addMovable(c, 1, money("1.00"), money("0.00"));
    for (const QString& typed : {QStringLiteral("quartzobelha"), QStringLiteral("QUARTZOBELH"),
                                 QStringLiteral("QUARTZOBELHA "), QString()}) {
        QStringList messages;
        bool started = false;
        cleanup::Callbacks cb;
        cb.start = [&](int) { started = true; };
        cb.message = [&](const QString& m) { messages << m; };
        // On refusal run returns false, sends exactly one message, never calls start and deletes
        // nothing.
        QVERIFY(!cleanup::run(c, typed, QStringLiteral("QUARTZOBELHA"), cb));
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "Atenção, procedimento cancelado! Senha não confere.")});
        QVERIFY(!started);
        QCOMPARE(c.queryRow("SELECT COUNT(*) FROM BENSMOVEIS")[0].toInt(), 1);
    }
}

void TestSchema::cleanupEmptiesAllButUsers() {
    // A successful cleanup empties every user table except USUARIOS.
    SchemaDatabase t;
    auto& c = t.connection();
    addMovable(c, 1, money("1.00"), money("0.00"));
    addProperty(c, 1, money("1.00"));
    c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (1, 1, 1)");
    c.execute("INSERT INTO DEPBI_IDA (IDBEMI, I_REGISTRO, IDDEPARTAMENTO) VALUES (1, 1, 1)");
    c.execute("INSERT INTO GRUPOBM (IDGRUPOBM, GRUPOBM) VALUES (1, 'MOBILIARIO')");
    c.execute("INSERT INTO RECURSOS (IDRECURSO, RECURSO) VALUES ('0001.00.000', 'PROPRIOS')");
    // A second user shows that USUARIOS is left whole: the first user of the new database plus
    // this one make 2.
    c.execute("INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0002', 'MARIA')");
    QStringList messages;
    QList<int> positions;
    int maximum = -1;
    cleanup::Callbacks cb;
    cb.start = [&](int m) { maximum = m; };
    cb.step = [&](int p) { positions << p; };
    cb.message = [&](const QString& m) { messages << m; };
    QVERIFY(cleanup::run(c, QStringLiteral("QUARTZOBELHA"), QStringLiteral("QUARTZOBELHA"), cb));
    QCOMPARE(messages, QStringList{QStringLiteral("concluido")});
    const QStringList tables = cleanup::userTables(c);
    // The 29 user tables are the full schema, as expectedTables lists it.
    QCOMPARE(tables.size(), 29);
    QVERIFY(tables.contains(QStringLiteral("USUARIOS")));
    // start receives the table count, and step is called once per table, USUARIOS included, ending
    // at 29.
    QCOMPARE(maximum, 29);
    QCOMPARE(positions.size(), 29);
    QCOMPARE(positions.last(), 29);
    for (const QString& table : tables) {
        const int rows =
            int(c.queryRow(QStringLiteral("SELECT COUNT(*) FROM ") + table)[0].toInt());
        QCOMPARE(rows, table == QLatin1String("USUARIOS") ? 2 : 0);
    }
}

// An older database has no cascades: the asset table cannot be emptied while its entries
// exist, so it is emptied after them, in the same run.
void TestSchema::cleanupWithoutCascadesEmptiesInOneRun() {
    TestDatabase t;
    auto& c = t.connection();
    runCreationScript(c);
    c.execute("INSERT INTO BENSMOVEIS (IDBEMM, BEM) VALUES (1, 'MESA')");
    // On the older schema this entry's restricting key blocks deleting BENSMOVEIS while the entry
    // exists.
    c.execute("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (1, 1, 1)");
    c.execute("INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'ADMINISTRADOR')");
    QStringList messages;
    QList<int> positions;
    cleanup::Callbacks cb;
    cb.step = [&](int p) { positions << p; };
    cb.message = [&](const QString& m) { messages << m; };
    // The catalogue lists tables in the order they were created: assets before entries.
    const QStringList tables = cleanup::userTables(c);
    QVERIFY(tables.indexOf("BENSMOVEIS") < tables.indexOf("LANCAMENTOSBM"));
    // The typed and the expected password are both passed in, so any matching pair passes the
    // check.
    QVERIFY(cleanup::run(c, QStringLiteral("X"), QStringLiteral("X"), cb));
    // Progress is still reported once per table, ending at the table count, even though the asset
    // table has to be emptied after its entries.
    QCOMPARE(positions.size(), tables.size());
    QCOMPARE(positions.last(), int(tables.size()));
    QCOMPARE(messages, QStringList{QStringLiteral("concluido")});
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM BENSMOVEIS")[0].toInt(), 0);
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM LANCAMENTOSBM")[0].toInt(), 0);
    // USUARIOS keeps its one row.
    QCOMPARE(c.queryRow("SELECT COUNT(*) FROM USUARIOS")[0].toInt(), 1);
}

// Generates a main that needs no GUI; the moc include supplies the Q_OBJECT code for TestSchema.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"

/*
 * Creates new database files and checks existing ones against the schema the program expects.
 * kScript holds the base tables of an older installation. createDatabase runs it and then both
 * upgrade lists, in order, through runStrict, which lets only drops fail; after that it adds the
 * own tables and seeds the first user. The expected names are parsed from the same CREATE
 * statements that build the schema. inspect compares those names with the user tables, active
 * triggers and procedures in the system catalogue, so a table added to a script is checked with no
 * other change.
 */
#include "db/schema.h"

#include "db/own_tables.h"
#include "db/upgrades.h"
#include "util/routines.h"

#include <QRegularExpression>

namespace schema {

namespace {

// Audit columns that end every table.
#define AUDIT "DIGITADO VARCHAR(100), ALTERADO VARCHAR(100)"
// The macros are joined to the neighbouring literals by adjacent string concatenation, so each
// must stay a bare string literal, and the separating commas are written in the statements around
// them.
#define TEXT_BLOB "BLOB SUB_TYPE 1 SEGMENT SIZE 80"
// The address and contact columns shared by RESPONSAVEIS, FORNECEDORES, SEGURADORAS and UNIDADES;
// BENSIMOVEIS writes out only the address part by hand, without the phone and mail columns, and
// DEPARTAMENTOS only the contact part.
#define ADDRESS                                                                                    \
    "ENDERECO VARCHAR(100), COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(50), CIDADE VARCHAR(50), "     \
    "CEP VARCHAR(9), UF VARCHAR(2), TELEFONE VARCHAR(15), CELULAR VARCHAR(15), "                   \
    "EMAIL VARCHAR(100)"
// Measures and registry data of a property; the movable table carries the same columns.
#define PROPERTY_DATA                                                                              \
    "N_AREATERRENO NUMERIC(15,2), N_AREACONSTRUIDA NUMERIC(15,2), N_FRENTE NUMERIC(15,2), "        \
    "N_FUNDO NUMERIC(15,2), N_LATERALESQUERDA NUMERIC(15,2), N_LATERALDIREITA NUMERIC(15,2), "     \
    "I_ANDARES INTEGER, I_BANHEIROS INTEGER, I_QUARTOS INTEGER, I_SALAS INTEGER, "                 \
    "I_COZINHAS INTEGER, I_GARAGENS INTEGER, I_AREASABERTAS INTEGER, I_AREASSERVICOS INTEGER, "    \
    "CARTORIO VARCHAR(100), REGISTRO VARCHAR(30), LIVRO VARCHAR(30), FLS VARCHAR(30)"

// The schema of an older installation: the tables and columns that the first upgrade list
// finds already there. Its foreign keys have no cascade; the upgrade replaces them.
const char* const kScript[] = {
    "CREATE TABLE GRUPOBENS (IDGRUPO INTEGER NOT NULL, GRUPO VARCHAR(100), "
    "N_DEPRECIACAO NUMERIC(15,2), B_OBSERVACAO " TEXT_BLOB ", " AUDIT
    ", CONSTRAINT PK_GRUPOBENS PRIMARY KEY (IDGRUPO))",

    "CREATE TABLE CENTROSCUSTOS (IDCENTRO INTEGER NOT NULL, CENTRO VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_CENTROSCUSTOS PRIMARY KEY (IDCENTRO))",

    "CREATE TABLE RESPONSAVEIS (IDRESPONSAVEL INTEGER NOT NULL, RESPONSAVEL VARCHAR(100), "
    "CARGO VARCHAR(50), RG VARCHAR(20), CPF VARCHAR(14), " ADDRESS ", " AUDIT
    ", CONSTRAINT PK_RESPONSAVEIS PRIMARY KEY (IDRESPONSAVEL))",

    "CREATE TABLE AUTORIZACOES (IDAUTORIZACAO INTEGER NOT NULL, NUMERO INTEGER, "
    "DESCRICAO VARCHAR(100), D_DATA DATE, N_VALOR NUMERIC(15,2), IDRESPONSAVEL INTEGER, "
    "B_OBSERVACAO " TEXT_BLOB ", " AUDIT
    ", CONSTRAINT PK_AUTORIZACOES PRIMARY KEY (IDAUTORIZACAO))",

    "CREATE TABLE FORNECEDORES (IDFORNECEDOR INTEGER NOT NULL, FORNECEDOR VARCHAR(100), "
    "TIPO VARCHAR(1), CPF VARCHAR(14), CNPJ VARCHAR(18), INSCRICAOESTADUAL VARCHAR(20), "
    "B_OBSERVACAO " TEXT_BLOB ", " ADDRESS ", SITE VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_FORNECEDORES PRIMARY KEY (IDFORNECEDOR))",

    "CREATE TABLE SEGURADORAS (IDSEGURADORA INTEGER NOT NULL, SEGURADORA VARCHAR(100), "
    "TIPO VARCHAR(1), CNPJ VARCHAR(18), INSCRICAOESTADUAL VARCHAR(20), "
    "B_OBSERVACAO " TEXT_BLOB ", " ADDRESS ", SITE VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_SEGURADORAS PRIMARY KEY (IDSEGURADORA))",

    "CREATE TABLE APOLICES (IDAPOLICE INTEGER NOT NULL, DESCRICAO VARCHAR(100), "
    "IDSEGURADORA INTEGER, D_INICIO DATE, D_FIM DATE, NUMERO VARCHAR(30), "
    "N_FRANQUIA NUMERIC(15,2), N_PREMIO NUMERIC(15,2), B_DESCRICAOV " TEXT_BLOB ", "
    "B_OBSERVACAO " TEXT_BLOB ", " AUDIT ", CONSTRAINT PK_APOLICES PRIMARY KEY (IDAPOLICE))",

    "CREATE TABLE UNIDADES (IDUNIDADE INTEGER NOT NULL, UNIDADE VARCHAR(100), "
    "IDRESPONSAVEL INTEGER, B_OBSERVACAO " TEXT_BLOB ", " ADDRESS ", SITE VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_UNIDADES PRIMARY KEY (IDUNIDADE))",

    "CREATE TABLE DEPARTAMENTOS (IDDEPARTAMENTO INTEGER NOT NULL, DEPARTAMENTO VARCHAR(100), "
    "IDUNIDADE INTEGER, IDRESPONSAVEL INTEGER, TELEFONE VARCHAR(15), CELULAR VARCHAR(15), "
    "EMAIL VARCHAR(100), SITE VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_DEPARTAMENTOS PRIMARY KEY (IDDEPARTAMENTO))",

    "CREATE TABLE GRUPOBI (IDGRUPOBI INTEGER NOT NULL, GRUPOBI VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_GRUPOBI PRIMARY KEY (IDGRUPOBI))",

    "CREATE TABLE GRUPOBM (IDGRUPOBM INTEGER NOT NULL, GRUPOBM VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_GRUPOBM PRIMARY KEY (IDGRUPOBM))",

    "CREATE TABLE TIPOSA (IDTIPOA INTEGER NOT NULL, TIPO VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_TIPOSA PRIMARY KEY (IDTIPOA))",

    "CREATE TABLE TIPOSL (IDTIPOL INTEGER NOT NULL, TIPO VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_TIPOSL PRIMARY KEY (IDTIPOL))",

    "CREATE TABLE ESPECIES (I_ESPECIE INTEGER NOT NULL, ESPECIE VARCHAR(100), " AUDIT
    ", CONSTRAINT PK_ESPECIES PRIMARY KEY (I_ESPECIE))",

    "CREATE TABLE USUARIOS (IDUSUARIO VARCHAR(4) NOT NULL, USUARIO VARCHAR(100), "
    "CPF VARCHAR(14), SENHA VARCHAR(20), CONFIRMA VARCHAR(20), NIVEL VARCHAR(50), " AUDIT
    ", CONSTRAINT PK_USUARIOS PRIMARY KEY (IDUSUARIO))",

    "CREATE TABLE BENSMOVEIS (IDBEMM INTEGER NOT NULL, BEM VARCHAR(100), IDGRUPOBM INTEGER, "
    "IDTIPOA INTEGER, IDFORNECEDOR INTEGER, " PROPERTY_DATA ", "
    "N_VALORAQUISICAO NUMERIC(15,2), N_VALORATUAL NUMERIC(15,2), B_FOTO BLOB SUB_TYPE 0, "
    "IDAUTORIZACAO INTEGER, UNIDADE VARCHAR(20), SITUACAO VARCHAR(50), TIPO_INC VARCHAR(30), "
    "NOTA_ENTRADA VARCHAR(6), PEDIDO VARCHAR(6), D_NOTA DATE, D_INC DATE, "
    "N_DEPRECIACAO NUMERIC(15,2), PROPRIEDADE VARCHAR(30), N_DEPR_ANUAL NUMERIC(15,2), "
    "B_TESSARA " TEXT_BLOB ", B_DEPARTAMENTO " TEXT_BLOB ", I_ESPECIE INTEGER, "
    "IDRECURSO VARCHAR(11), NOTA_FISCAL VARCHAR(30), D_NOTAFISCAL DATE, MARCA VARCHAR(100), "
    "MODELO VARCHAR(100), NUMERO_SERIE VARCHAR(50), COMBUSTIVEL VARCHAR(50), "
    "ANO_MODELO VARCHAR(4), ANO_FABRICACAO VARCHAR(4), COR VARCHAR(50), PLACA VARCHAR(20), "
    "CHASSI VARCHAR(30), RENAVAM VARCHAR(30), " AUDIT
    ", CONSTRAINT PK_BENSMOVEIS PRIMARY KEY (IDBEMM))",

    "CREATE TABLE BENSIMOVEIS (IDBEMI INTEGER NOT NULL, BEM VARCHAR(100), ENDERECO VARCHAR(100), "
    "COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(50), CIDADE VARCHAR(50), CEP VARCHAR(9), "
    "UF VARCHAR(2), IDGRUPOBI INTEGER, IDTIPOA INTEGER, IDFORNECEDOR INTEGER, "
    "I_ESPECIE INTEGER, IDRECURSO VARCHAR(11), " PROPERTY_DATA ", "
    "N_VALORAQUISICAO NUMERIC(15,2), N_VALORATUAL NUMERIC(15,2), B_FOTO BLOB SUB_TYPE 0, "
    "B_IMAGEM BLOB SUB_TYPE 0, " AUDIT ", CONSTRAINT PK_BENSIMOVEIS PRIMARY KEY (IDBEMI))",

    "CREATE TABLE LANCAMENTOSBM (IDBEMM INTEGER NOT NULL, REGISTRO INTEGER NOT NULL, "
    "IDTIPOL INTEGER, D_DATA DATE, N_VALOR NUMERIC(15,2), " AUDIT
    ", CONSTRAINT PK_LANCAMENTOSBM PRIMARY KEY (IDBEMM, REGISTRO), "
    "CONSTRAINT FK_LANCAMENTOSBM_1 FOREIGN KEY (IDBEMM) REFERENCES BENSMOVEIS(IDBEMM))",

    "CREATE TABLE LANCAMENTOSBI (IDBEMI INTEGER NOT NULL, REGISTRO INTEGER NOT NULL, "
    "IDTIPOL INTEGER, D_DATA DATE, N_VALOR NUMERIC(15,2), " AUDIT
    ", CONSTRAINT PK_LANCAMENTOSBI PRIMARY KEY (IDBEMI, REGISTRO), "
    "CONSTRAINT FK_LANCAMENTOSBI_1 FOREIGN KEY (IDBEMI) REFERENCES BENSIMOVEIS(IDBEMI))",

    "CREATE TABLE COMPONENTESBM (IDBEMM INTEGER NOT NULL, REGISTRO INTEGER NOT NULL, "
    "DESCRICAO VARCHAR(100), D_AQUISICAO DATE, D_GARANTIA DATE, " AUDIT
    ", CONSTRAINT PK_COMPONENTESBM PRIMARY KEY (IDBEMM, REGISTRO), "
    "CONSTRAINT FK_COMPONENTESBM_1 FOREIGN KEY (IDBEMM) REFERENCES BENSMOVEIS(IDBEMM))",
};

#undef AUDIT
#undef TEXT_BLOB
#undef ADDRESS
#undef PROPERTY_DATA

// On a new database the drops of the upgrade lists have nothing to drop; every other
// statement must succeed, or the database would silently miss part of its schema.
bool isDrop(const QString& statement) {
    // simplified() trims the ends and collapses runs of blanks and line breaks before the test, so
    // the leading space of list B's drops (" DROP TRIGGER ...") does not hide the keyword; the
    // second test catches list A's ALTER TABLE ... DROP CONSTRAINT statements.
    const QString s = statement.simplified().toUpper();
    return s.startsWith(QLatin1String("DROP ")) || s.contains(QLatin1String(" DROP CONSTRAINT "));
}

// Runs the statements in order and stops at the first failure that is not a drop, rethrowing the
// same db::Error; the statements after it are never run, so the caller is told of a partial schema
// instead of being left with one unnoticed.
void runStrict(db::Connection& connection, const QStringList& statements) {
    for (const QString& statement : statements) {
        try {
            connection.execute(statement);
        } catch (const db::Error&) {
            // A failed drop is skipped and the loop goes on, usually to the create or add that the
            // drop would have made room for.
            if (!isDrop(statement)) throw;
        }
    }
}

} // namespace

// Built once, on the first call, from kScript; the same list feeds createDatabase and
// baseTableNames, so the names inspect checks are exactly the tables this script creates.
const QStringList& creationScript() {
    static const QStringList script = [] {
        QStringList out;
        for (const char* s : kScript)
            out << QString::fromLatin1(s);
        return out;
    }();
    return script;
}

// The order matters: list A alters tables of the creation script, and list B's triggers and
// procedures read tables that list A adds (DEPBM_IDA, CLASSIFICACAO_BM ...). A failure other than
// a drop propagates and leaves the file with part of its schema; because the user row comes last,
// such a file also shows noUser when inspected.
void createDatabase(db::Connection& connection, const QString& path, int shiftCount) {
    connection.create(path);
    runStrict(connection, creationScript());
    runStrict(connection, upgrades::listA());
    runStrict(connection, upgrades::listB());
    // Runs after both lists; on a new file every own table is missing, so all are created, and the
    // returned names are not needed here.
    upgrades::addOwnTables(connection);
    // Password and level pass through routines::encipher with the caller's shiftCount, and the
    // enciphered password is stored twice, in SENHA and CONFIRMA; code, name and CPF are stored as
    // given.
    const auto cipher = [&](const char* text) {
        return routines::encipher(QString::fromLatin1(text), shiftCount);
    };
    connection.execute(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, "
                                      "CONFIRMA, NIVEL) VALUES (?, ?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(firstUserCode), QString::fromLatin1(firstUserName),
                        QString::fromLatin1(firstUserCpf), cipher(firstUserPassword),
                        cipher(firstUserPassword), cipher(firstUserLevel)});
}

namespace {

// Names after "CREATE <kind>" in the statements, in order.
QStringList createdNames(const QStringList& statements, const char* kind) {
    // Anchored on CREATE at the start, so ALTER statements and list B's leading-space drops never
    // match; \w+ stops at the blank or parenthesis after the name. Example: "CREATE TABLE RECURSOS
    // (IDRECURSO ..." with kind TABLE yields RECURSOS, upper-cased to match the catalogue.
    const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+%1\\s+(\\w+)").arg(QLatin1String(kind)),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& s : statements) {
        const auto m = re.match(s);
        if (m.hasMatch()) names << m.captured(1).toUpper();
    }
    return names;
}

QStringList catalogueNames(db::Connection& c, const QString& sql) {
    QStringList names;
    // Catalogue names are padded with blanks to a fixed width, hence trimmed(); toUpper() makes
    // them comparable with createdNames. Only the first column of each row is read.
    for (const db::Row& row : c.query(sql).rows)
        names << row[0].toText().trimmed().toUpper();
    return names;
}

// Keeps the order of wanted and compares exactly, which works because both sides were upper-cased.
// Example: wanted {A, B, C} and present {B} give {A, C}.
QStringList absent(const QStringList& wanted, const QStringList& present) {
    QStringList out;
    for (const QString& name : wanted)
        if (!present.contains(name)) out << name;
    return out;
}

} // namespace

QStringList baseTableNames() {
    return createdNames(creationScript(), "TABLE");
}
// Only CREATE TABLE entries of list A count; the columns it adds with ALTER TABLE are not among
// the names inspect checks.
QStringList upgradeTableNames() {
    return createdNames(upgrades::listA(), "TABLE");
}
// Four tables with a trigger pair each, so eight names, such as LANCAMENTOSBI_T1 and
// LANCAMENTOSBI_T2.
QStringList triggerNames() {
    return createdNames(upgrades::listB(), "TRIGGER");
}
// The BI and BM variants of SP_DEPARTAMENTOATUAL.
QStringList procedureNames() {
    return createdNames(upgrades::listB(), "PROCEDURE");
}

// Base tables and the no-user marker come first, ahead of upgrade tables, triggers and procedures,
// so what makes a database unusable is listed before what only calls for an upgrade.
QStringList Missing::all() const {
    QStringList out = baseTables;
    if (noUser) out << QStringLiteral("nenhum usuário");
    return out + upgradeTables + triggers + procedures;
}

Missing inspect(db::Connection& c) {
    Missing m;
    // User tables only: the system flag test, with null counted as 0, keeps the catalogue's own
    // RDB$ relations out.
    const QStringList tables =
        catalogueNames(c, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    m.baseTables = absent(baseTableNames(), tables);
    m.upgradeTables = absent(upgradeTableNames(), tables);
    // Only active triggers are read, so a trigger that exists but is inactive counts as missing;
    // ensureAssetObjects then reactivates it rather than creating it.
    m.triggers =
        absent(triggerNames(),
               catalogueNames(c, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE "
                                                "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0")));
    m.procedures =
        absent(procedureNames(), catalogueNames(c, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM "
                                                                  "RDB$PROCEDURES")));
    // The || short-circuits: COUNT(*) on USUARIOS runs only when the table is present, since a
    // query on an absent table would throw.
    m.noUser = !tables.contains(QStringLiteral("USUARIOS")) ||
               c.queryRow(QStringLiteral("SELECT COUNT(*) FROM USUARIOS"))[0].toInt() == 0;
    return m;
}

} // namespace schema

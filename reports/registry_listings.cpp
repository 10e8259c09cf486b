// The listings of the registries and of the transfer authorizations.
#include "reports/catalogue.h"

namespace rpt {

namespace {

// Short names for column alignments, so the tables below stay compact.
constexpr Qt::Alignment C = Qt::AlignHCenter;
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;

// Format patterns handed unchanged to Column; how they print is up to the code that lays out the
// columns.
const QString k3 = QStringLiteral("000");
const QString k6 = QStringLiteral("000000");
const QString kAmount = QStringLiteral("###,###,##0.00");

// The authorizations with the names of their departments and responsible person.
const QString transfersSql =
    QStringLiteral("SELECT A.I_AUTORIZACAO, A.D_DATA, A.IDDEPARTAMENTO_DE, A.IDDEPARTAMENTO_PARA, "
                   "A.IDRESPONSAVEL, B.DEPARTAMENTO AS DEPARTAMENTO_SAIDA, C.DEPARTAMENTO AS "
                   "DEPARTAMENTO_ENTRADA, D.RESPONSAVEL FROM AUTORIZACOES_TRANSF A LEFT JOIN "
                   "DEPARTAMENTOS B ON A.IDDEPARTAMENTO_DE = B.IDDEPARTAMENTO LEFT JOIN "
                   "DEPARTAMENTOS C ON A.IDDEPARTAMENTO_PARA = C.IDDEPARTAMENTO LEFT JOIN "
                   "RESPONSAVEIS D ON A.IDRESPONSAVEL = D.IDRESPONSAVEL ");
// Kept apart from transfersSql so authorizationListing can put a WHERE clause between them;
// transfersSql ends in a space so the parts join cleanly.
const QString transfersOrder = QStringLiteral("ORDER BY A.I_AUTORIZACAO");

// Captions carry accented characters, so they are read as UTF-8.
Column col(const char* caption, const char* field, double width, Qt::Alignment a,
           const QString& format = {}) {
    return Column{QString::fromUtf8(caption), QString::fromUtf8(field), width, a, format};
}

// The listing is built with no filter; authorizationListing sets one afterwards.
Listing listing(int number, const char* title, const QString& sql, QList<Column> columns) {
    Listing l;
    l.number = number;
    l.title = QString::fromUtf8(title);
    l.sql = sql;
    l.columns = std::move(columns);
    return l;
}

// A registry's listing selects exactly its printed columns from its table, with no
// condition, ordered by the table's key (the first column).
Listing tableListing(int number, const char* title, const char* table, QList<Column> columns) {
    // Each field gets the table alias A. The columns must not be empty, since the first field is
    // the sort key.
    QStringList fields;
    for (const Column& c : columns)
        fields << QStringLiteral("A.") + c.field;
    // For USUARIOS this gives "SELECT A.IDUSUARIO, A.USUARIO, A.CPF FROM USUARIOS A ORDER BY
    // A.IDUSUARIO".
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 A ORDER BY %3")
            .arg(fields.join(QStringLiteral(", ")), QString::fromUtf8(table), fields.first());
    return listing(number, title, sql, std::move(columns));
}

// Listing numbers are not in ascending order; this order is the order registryListings returns.
QList<Listing> build() {
    QList<Listing> all;
    all << tableListing(9, "Relatório dos Usuários", "USUARIOS",
                        {col("Código", "IDUSUARIO", 15.9, C), col("Usuário", "USUARIO", 207.7, L),
                         col("C P F", "CPF", 26.5, C)});
    all << tableListing(
        11, "Relatório do Grupo de Bens", "GRUPOBENS",
        {col("Código", "IDGRUPO", 15.9, C, k3), col("Grupo", "GRUPO", 84.9, L),
         col("Valor de Depreciação", "N_DEPRECIACAO", 32.0, R, QStringLiteral("###,###,##0.00%"))});
    all << tableListing(
        12, "Relatório dos Centros de Custos", "CENTROSCUSTOS",
        {col("Código", "IDCENTRO", 15.9, C, k3), col("Centro de Custos", "CENTRO", 84.9, L)});
    all << tableListing(13, "Relatório dos Responsáveis", "RESPONSAVEIS",
                        {col("Código", "IDRESPONSAVEL", 15.9, C, k6),
                         col("Responsável", "RESPONSAVEL", 84.9, L), col("Cargo", "CARGO", 72.2, L),
                         col("CPF", "CPF", 41.5, C), col("RG", "RG", 45.8, C)});
    all << tableListing(27, "Relatório das Autorizações", "AUTORIZACOES",
                        {col("Código", "IDAUTORIZACAO", 17.2, C, k3),
                         col("Número da Autorização", "NUMERO", 38.9, C),
                         col("Descrição", "DESCRICAO", 85.5, L)});
    all << tableListing(14, "Relatório dos Fornecedores / Vendedores", "FORNECEDORES",
                        {col("Código", "IDFORNECEDOR", 19.3, C, k6),
                         col("Fornecedor / Vendedor", "FORNECEDOR", 84.9, L),
                         col("CPF", "CPF", 41.5, C), col("CNPJ", "CNPJ", 41.5, C)});
    all << tableListing(15, "Relatório das Seguradoras", "SEGURADORAS",
                        {col("Código", "IDSEGURADORA", 19.3, C, k6),
                         col("Seguradora", "SEGURADORA", 84.9, L), col("CNPJ", "CNPJ", 41.5, C)});
    all << tableListing(
        16, "Relatório das Apólices", "APOLICES",
        {col("Código", "IDAPOLICE", 15.9, C, k3), col("Descrição", "DESCRICAO", 84.9, L),
         col("Data de Início", "D_INICIO", 32.0, C), col("Data de Fim", "D_FIM", 32.0, C)});
    all << tableListing(17, "Relatório das Unidades Orçamentárias", "UNIDADES",
                        {col("Código", "IDUNIDADE", 15.9, C, k3),
                         col("Unidade", "UNIDADE", 84.9, L), col("CNPJ", "CNPJ", 39.7, C),
                         col("Código UA", "CODIGOUA", 26.5, C)});
    all << tableListing(18, "Relatório dos Departamentos", "DEPARTAMENTOS",
                        {col("Código", "IDDEPARTAMENTO", 15.9, C, k3),
                         col("Departamento", "DEPARTAMENTO", 84.9, L),
                         col("ID Unidade", "IDUNIDADE", 29.9, C, k3),
                         col("ID Responsável", "IDRESPONSAVEL", 29.9, C, k6)});
    // Here the name column shares its table's name, giving "SELECT A.IDGRUPOBI, A.GRUPOBI FROM
    // GRUPOBI A ORDER BY A.IDGRUPOBI".
    all << tableListing(19, "Relatório dos Grupos de Bens Imóveis", "GRUPOBI",
                        {col("Código", "IDGRUPOBI", 15.9, C, k3),
                         col("Grupo de Bens Imóveis", "GRUPOBI", 84.9, L)});
    all << tableListing(30, "Relatório - Principal Bens Móveis", "PRINCIPALMOVEIS",
                        {col("Código", "IDPRINCIPAL", 15.9, C, k3),
                         col("Principal - Bens Móveis", "PRINCIPAL", 148.4, L)});
    all << tableListing(20, "Relatório dos Grupos de Bens Móveis", "GRUPOBM",
                        {col("Código", "IDGRUPOBM", 15.9, C, k3),
                         col("Grupo de Bens Móveis", "GRUPOBM", 84.9, L),
                         col("Vida Útil - Anos", "I_ANOS", 26.5, R, QStringLiteral("0")),
                         col("% Residual", "N_RESIDUAL", 26.5, R, kAmount),
                         col("% Depreciação", "N_DEPRECIACAO", 26.5, R, kAmount)});
    all << tableListing(21, "Relatório dos Tipos de Aquisição de Bens / Modalidades de Tombamento",
                        "TIPOSA",
                        {col("Código", "IDTIPOA", 15.9, C, k3),
                         col("Tipo de Aquisição / Modalidade de Tombamento", "TIPO", 84.9, L)});
    all << tableListing(22, "Relatório dos Tipos de Lançamentos do Bem", "TIPOSL",
                        {col("Código", "IDTIPOL", 15.9, C, k3),
                         col("Tipo de Lançamento do Bem", "TIPO", 84.9, L),
                         col("Tipo", "TIPO_T", 15.9, C)});
    all << tableListing(
        31, "Relatório da Espécie do Bem", "ESPECIES",
        {col("Código", "I_ESPECIE", 15.9, C, k3), col("Espécie do Bem", "ESPECIE", 84.9, L)});
    // The code column has no format pattern, unlike the other code columns.
    all << tableListing(25, "Relatório das Fontes de Recursos", "RECURSOS",
                        {col("Código", "IDRECURSO", 15.9, C), col("Recurso", "RECURSO", 84.9, L)});
    // Built with listing, not tableListing, because its query joins three tables; the
    // per-authorization listing 49 uses the same query and columns.
    all << listing(48, "Relatório das Autorizações das Transferências",
                   transfersSql + transfersOrder, transferColumns());
    return all;
}

} // namespace

// Field names match the columns and aliases selected by transfersSql. The three "Código" columns
// are the codes of the outgoing department, the incoming department and the responsible person.
QList<Column> transferColumns() {
    return {col("Autorização", "I_AUTORIZACAO", 15.9, C, k6),
            col("Data", "D_DATA", 21.2, C),
            col("Código", "IDDEPARTAMENTO_DE", 13.2, C, k3),
            col("Departamento - Saída", "DEPARTAMENTO_SAIDA", 64.8, L),
            col("Código", "IDDEPARTAMENTO_PARA", 13.2, C, k3),
            col("Departamento - Entrada", "DEPARTAMENTO_ENTRADA", 64.8, L),
            col("Código", "IDRESPONSAVEL", 13.2, C, k6),
            col("Responsável", "RESPONSAVEL", 64.8, L)};
}

const Listing& authorizationListing() {
    // Built once, on first call; the query takes a single authorization number through the :UM
    // placeholder.
    static const Listing one = [] {
        Listing l =
            listing(49, "Relatório das Autorizações das Transferências por Autorização",
                    transfersSql + QStringLiteral("WHERE A.I_AUTORIZACAO = :UM ") + transfersOrder,
                    transferColumns());
        l.filter = QStringLiteral("Autorizacao_Transf");
        return l;
    }();
    return one;
}

const QList<Listing>& registryListings() {
    // Built once, on first call; the returned reference stays valid for the rest of the program.
    static const QList<Listing> all = build();
    return all;
}

} // namespace rpt

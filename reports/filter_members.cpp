// The filter dialogs and look-up lists of the filtered reports, as data.
#include "reports/filter_dialog.h"
#include "reports/lookup_list.h"

namespace rpt {

namespace {

// Reads the literal as UTF-8 so accented titles keep their characters.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// A list of codes and upper-case names, ordered by name on show.
LookupSpec namesList(const char* name, const char* entity, const char* table, const char* key,
                     const char* column, const char* columnTitle, const char* label) {
    // Example: the department list runs SELECT A.IDDEPARTAMENTO, UPPER(A.DEPARTAMENTO) AS
    // DEPARTAMENTO FROM DEPARTAMENTOS A. The alias keeps the column's own name, so the grid
    // column, orderField and nameField all find it. The SQL has no ORDER BY; order comes from
    // orderField.
    LookupSpec s;
    s.name = u(name);
    s.title = u("Pesquisa ") + u(entity);
    s.sql =
        QStringLiteral("SELECT A.%1, UPPER(A.%2) AS %2 FROM %3 A").arg(u(key), u(column), u(table));
    s.columns = {{u(key), QStringLiteral("Código"), QStringLiteral("000")},
                 {u(column), u(columnTitle), {}}};
    s.label = u("Informe ") + u(label);
    s.orderField = u(column);
    s.nameField = u(column);
    return s;
}

// These names are what FilterSpec::lookup and findLookup match on, so each must equal the lookup
// argument of a spec in buildFilters.
QList<LookupSpec> buildLookups() {
    QList<LookupSpec> all;
    all << namesList("TFrm_PesquisaGrupoBI", "Grupo de Bens Imóveis", "GRUPOBI", "IDGRUPOBI",
                     "GRUPOBI", "Grupo de Bens Imóveis", "Grupo de Bens Imóveis")
        << namesList("TFrm_PesquisaGrupoBM", "Grupo de Bens Móveis", "GRUPOBM", "IDGRUPOBM",
                     "GRUPOBM", "Grupo de Bens Móveis", "Grupo de Bens Móveis")
        << namesList("TFrm_PesquisaTipoA", "Tipo de Aquisição de Bens / Modalidade de Tombamento",
                     "TIPOSA", "IDTIPOA", "TIPO", "Tipo de Aquisição / Modalidade de Tombamento",
                     "Tipo de Aquisição de Bens / Modalidade de Tombamento")
        << namesList("TFrm_PesquisaEspecie", "Espécie do Bem", "ESPECIES", "I_ESPECIE", "ESPECIE",
                     "Espécie do Bem", "Espécie do Bem")
        << namesList("TFrm_PesquisaDepartamento", "Departamento", "DEPARTAMENTOS", "IDDEPARTAMENTO",
                     "DEPARTAMENTO", "Departamento", "Departamento")
        << namesList("TFrm_PesquisaUnidade", "Unidade Orçamentária", "UNIDADES", "IDUNIDADE",
                     "UNIDADE", "Unidade", "Unidade Orçamentária")
        << namesList("TFrm_PesquisaBemImovel", "Bem Imóvel", "BENSIMOVEIS", "IDBEMI", "BEM", "Bem",
                     "Bem Imóvel")
        << namesList("TFrm_PesquisaBemMovel", "Bem Móvel", "BENSMOVEIS", "IDBEMM", "BEM", "Bem",
                     "Bem Móvel");

    LookupSpec supplier =
        namesList("TFrm_PesquisaFornecedor", "Fornecedor / Vendedor", "FORNECEDORES",
                  "IDFORNECEDOR", "FORNECEDOR", "Fornecedor / Vendedor", "Fornecedor / Vendedor");
    // The supplier list replaces the generated SQL to add CPF and CNPJ and to order by key in SQL.
    // orderField stays FORNECEDOR from namesList.
    supplier.sql = QStringLiteral("SELECT A.IDFORNECEDOR, UPPER(A.FORNECEDOR) AS FORNECEDOR, "
                                  "A.CPF, A.CNPJ FROM FORNECEDORES A ORDER BY A.IDFORNECEDOR");
    // Supplier codes use a six-character format and codeWidth 6 instead of the default
    // three-character format.
    supplier.columns.first().format = QStringLiteral("000000");
    supplier.columns << LookupSpec::GridColumn{u("CPF"), u("CPF"), {}}
                     << LookupSpec::GridColumn{u("CNPJ"), u("CNPJ"), {}};
    supplier.codeWidth = 6;
    // The supplier dialog shows the look-up result's text1 and text2 in its CPF and CNPJ boxes.
    supplier.extraFields = {u("CPF"), u("CNPJ")};
    all << supplier;

    // The funding-source key is text and is returned exactly as stored: zero-filling it
    // would make a key shorter than its column select nothing.
    LookupSpec source = namesList("TFrm_PesquisaRecurso", "Fonte de Recurso", "RECURSOS",
                                  "IDRECURSO", "RECURSO", "Recurso", "Fonte de Recurso");
    source.columns.first().format.clear();
    source.codeWidth = 0;
    all << source;

    // Built by hand: five grid columns keyed by authorization number. nameField is the date, so
    // the dialog's name box, labelled "Data", shows D_DATA.
    LookupSpec transfer;
    transfer.name = u("TFrm_PesquisaAutorizacao_Transf");
    transfer.title = u("Pesquisa Autorização da Transferência");
    transfer.sql = QStringLiteral("SELECT A.I_AUTORIZACAO, A.D_DATA, A.IDDEPARTAMENTO_DE, "
                                  "A.IDDEPARTAMENTO_PARA, A.IDRESPONSAVEL FROM "
                                  "AUTORIZACOES_TRANSF A ORDER BY A.I_AUTORIZACAO");
    transfer.columns = {{u("I_AUTORIZACAO"), u("Autorização"), u("000000")},
                        {u("D_DATA"), u("Data"), {}},
                        {u("IDDEPARTAMENTO_DE"), u("Cód. Dep. Saída"), u("000")},
                        {u("IDDEPARTAMENTO_PARA"), u("Cód. Dep. Entrada"), u("000")},
                        {u("IDRESPONSAVEL"), u("Cód. Responsável"), u("000000")}};
    transfer.label = u("Informe Autorização da Transferência");
    transfer.orderField = u("I_AUTORIZACAO");
    transfer.nameField = u("D_DATA");
    transfer.codeWidth = 6;
    all << transfer;
    return all;
}

// Every spec starts with the "Código" code label. Its message line is "Informe " + entity + ".",
// and the two selector numbers fill reports, where 0 means that selector runs nothing.
FilterSpec filter(const char* name, const char* title, const char* nameLabel, const char* lookup,
                  const char* entity, int selector1, int selector2, const char* prefix) {
    FilterSpec s;
    s.name = u(name);
    s.title = u(title);
    s.codeLabel = QStringLiteral("Código");
    s.nameLabel = u(nameLabel);
    s.lookup = u(lookup);
    s.missing = u("Informe ") + u(entity) + u(".");
    s.reports = {selector1, selector2};
    s.headingPrefix = u(prefix);
    return s;
}

// List order is menu order. Each nonzero report number appears in exactly one spec, so headingFor
// finds a single spec for it.
QList<FilterSpec> buildFilters() {
    QList<FilterSpec> all;
    all << filter("TFrm_PorGrupoBI", "Informe o Grupo de Bens Imóveis", "Grupo de Bens Imóveis",
                  "TFrm_PesquisaGrupoBI", "Grupo de Bens Imóveis", 44, 0,
                  "Grupo de Bens Imóveis : ")
        << filter("TFrm_PorGrupoBM", "Informe o Grupo de Bens Móveis", "Grupo de Bens Móveis",
                  "TFrm_PesquisaGrupoBM", "Grupo de Bens Móveis", 33, 0, "Grupo de Bens Móveis : ")
        << filter("TFrm_PorTipoA", "Informe o Tipo de Aquisição de Bens / Modalidade de Tombamento",
                  "Tipo de Aquisição / Modalidade de Tombamento", "TFrm_PesquisaTipoA",
                  "Tipo de Aquisição de Bens / Modalidade de Tombamento", 26, 34,
                  "Tipo de Aquisição / Modalidade de Tombamento : ");
    FilterSpec supplier = filter("TFrm_PorFornecedor", "Informe o Fornecedor / Vendedor",
                                 "Fornecedor / Vendedor", "TFrm_PesquisaFornecedor",
                                 "Fornecedor / Vendedor", 28, 35, "Fornecedor / Vendedor : ");
    // Turns on the read-only CPF and CNPJ boxes in the dialog.
    supplier.supplierDocuments = true;
    all << supplier
        << filter("TFrm_PorRecurso", "Informe a Fonte de Recurso", "Recurso",
                  "TFrm_PesquisaRecurso", "Fonte de Recurso", 32, 37, "Fonte de Recurso : ")
        << filter("TFrm_PorEspecie", "Informe a Espécie do Bem", "Espécie do Bem",
                  "TFrm_PesquisaEspecie", "Espécie do Bem", 29, 36, "Espécie do Bem : ")
        << filter("TFrm_PorDepartamento", "Informe o Departamento", "Departamento",
                  "TFrm_PesquisaDepartamento", "Departamento", 38, 40, "Departamento : ")
        << filter("TFrm_PorUnidade", "Informe a Unidade Orçamentária", "Unidade",
                  "TFrm_PesquisaUnidade", "Unidade Orçamentária", 46, 47, "Unidade Orçamentária : ")
        << filter("TFrm_PorBemImovel", "Informe o Bem Imóvel", "Bem", "TFrm_PesquisaBemImovel",
                  "Bem Imóvel", 39, 0, "Bem Imóvel : ")
        << filter("TFrm_PorBemMovel", "Informe o Bem Móvel", "Bem", "TFrm_PesquisaBemMovel",
                  "Bem Móvel", 41, 0, "Bem Móvel : ");
    FilterSpec transfer =
        filter("TFrm_PorAutorizacao_Transf", "Informe a Autorização da Transferência", "Data",
               "TFrm_PesquisaAutorizacao_Transf", "Autorização da Transferência", 49, 0,
               "Autorização da Transferência : ");
    // Only this spec replaces the default "Código" label.
    transfer.codeLabel = u("Autorização");
    all << transfer;
    return all;
}

const QList<LookupSpec>& lookupSpecs() {
    // Built once on first call and never changed, so the pointers findFilter and findLookup return
    // stay valid for the rest of the program.
    static const QList<LookupSpec> all = buildLookups();
    return all;
}

} // namespace

const QList<FilterSpec>& filterSpecs() {
    static const QList<FilterSpec> all = buildFilters();
    return all;
}

const FilterSpec* findFilter(const QString& name) {
    // Linear scan; the first spec with that name wins.
    for (const FilterSpec& s : filterSpecs())
        if (s.name == name) return &s;
    return nullptr;
}

const LookupSpec* findLookup(const QString& name) {
    for (const LookupSpec& s : lookupSpecs())
        if (s.name == name) return &s;
    return nullptr;
}

} // namespace rpt

// Registries of the "Cadastro" menu.
#include "app/messages.h"
#include "registry/catalogue.h"
#include "registry/catalogue_support.h"
#include "registry/registry_screen.h"

namespace registry::catalogue {

using namespace detail;

namespace {

const char* const kCpfFound = "Atenção, CPF já cadastrado no código : ";
const char* const kCnpjFound = "Atenção, CNPJ já cadastrada no código : ";

LookupDecl responsaveisLookup() {
    return lookupOf("cdsResponsaveis", "RESPONSAVEIS", "IDRESPONSAVEL", "RESPONSAVEL");
}

PickerDecl picker(const char* caption, const char* screen, const char* column, const char* lookup) {
    return {QString::fromLatin1(caption), QString::fromLatin1(screen), QString::fromLatin1(column),
            QString::fromLatin1(lookup), QString()};
}

} // namespace

const Declaration& centrosCustos() {
    static const Declaration d = [] {
        Declaration d = registry("CentrosCustos", "Centros de Custos", "CENTROSCUSTOS", "IDCENTRO",
                                 "000", {"IDCENTRO", "CENTRO", "DIGITADO", "ALTERADO"},
                                 "SELECT IDCENTRO, UPPER(CENTRO) AS CENTRO FROM CENTROSCUSTOS "
                                 "ORDER BY IDCENTRO");
        d.fields = {text("C1J", "CENTRO", "Centro de Custos")};
        d.focusNew = d.focusEdit = "C1J";
        d.searchColumns = {{"IDCENTRO", "Código", "000"}, {"CENTRO", "Centro", ""}};
        return d;
    }();
    return d;
}

const Declaration& responsaveis() {
    static const Declaration d = [] {
        Declaration d = registry(
            "Responsaveis", "Responsáveis", "RESPONSAVEIS", "IDRESPONSAVEL", "000000",
            {"IDRESPONSAVEL", "RESPONSAVEL", "CARGO", "RG", "CPF", "ENDERECO", "COMPLEMENTO",
             "BAIRRO", "CIDADE", "CEP", "UF", "TELEFONE", "CELULAR", "EMAIL", "DIGITADO",
             "ALTERADO"},
            "SELECT IDRESPONSAVEL, UPPER(RESPONSAVEL) AS RESPONSAVEL, CARGO FROM RESPONSAVEIS "
            "ORDER BY IDRESPONSAVEL");
        d.fields = {
            text("C1J", "RESPONSAVEL", "Responsável"),
            text("C100", "CARGO", "Cargo"),
            text("C8J", "ENDERECO", "Endereço"),
            text("C9", "BAIRRO", "Bairro"),
            text("C31", "CIDADE", "Cidade"),
            masked("C30", "CEP", "CEP", "#####-###"),
            list("C13", "UF", "UF", federalUnits()),
            text("C02", "COMPLEMENTO", "Complemento"),
            text("C32", "TELEFONE", "Telefone"),
            text("C33", "CELULAR", "Celular"),
            text("C34", "EMAIL", "Email"),
            taxpayer("C3J", "CPF", "CPF", TaxpayerCheck::Cpf, "RESPONSAVEIS", "IDRESPONSAVEL",
                     kCpfFound, "000000"),
            text("C12J", "RG", "RG"),
        };
        d.focusNew = d.focusEdit = "C3J";
        d.searchColumns = {{"IDRESPONSAVEL", "Código", "000000"},
                           {"RESPONSAVEL", "Responsável", ""},
                           {"CARGO", "Cargo", ""}};
        return d;
    }();
    return d;
}

const Declaration& fornecedores() {
    static const Declaration d = [] {
        Declaration d = registry(
            "Fornecedores", "Fornecedores / Vendedores", "FORNECEDORES", "IDFORNECEDOR", "000000",
            {"IDFORNECEDOR", "FORNECEDOR", "TIPO", "CPF", "CNPJ", "INSCRICAOESTADUAL",
             "B_OBSERVACAO", "ENDERECO", "COMPLEMENTO", "BAIRRO", "CIDADE", "CEP", "UF", "TELEFONE",
             "CELULAR", "EMAIL", "SITE", "DIGITADO", "ALTERADO"},
            "SELECT IDFORNECEDOR, UPPER(FORNECEDOR) AS FORNECEDOR, CPF, CNPJ FROM FORNECEDORES "
            "ORDER BY IDFORNECEDOR");
        d.fields = {
            memo("C100J", "B_OBSERVACAO", "Observação"),
            text("C1J", "FORNECEDOR", "Fornecedor / Vendedor"),
            text("C12", "CIDADE", "Cidade"),
            list("C2", "TIPO", "Tipo", {"F", "J"}),
            taxpayer("C4", "CNPJ", "CNPJ", TaxpayerCheck::Cnpj, "FORNECEDORES", "IDFORNECEDOR",
                     kCnpjFound, "000000"),
            text("C5", "TELEFONE", "Telefone"),
            text("C6", "CELULAR", "Celular"),
            text("C7", "INSCRICAOESTADUAL", "Inscrição Estadual"),
            text("C8", "ENDERECO", "Endereço"),
            text("C9", "COMPLEMENTO", "Complemento"),
            list("C13", "UF", "UF", federalUnits()),
            text("C10", "BAIRRO", "Bairro"),
            masked("C11", "CEP", "CEP", "#####-###"),
            text("C14", "EMAIL", "E-Mail"),
            text("C15", "SITE", "Site"),
            taxpayer("C10J", "CPF", "CPF", TaxpayerCheck::Cpf, "FORNECEDORES", "IDFORNECEDOR",
                     kCpfFound, "000000"),
        };
        d.focusNew = d.focusEdit = "C10J";
        d.searchColumns = {{"IDFORNECEDOR", "Código", "000000"},
                           {"FORNECEDOR", "Fornecedor / Vendedor", ""},
                           {"CPF", "", ""},
                           {"CNPJ", "", ""}};
        return d;
    }();
    return d;
}

const Declaration& unidades() {
    static const Declaration d = [] {
        Declaration d =
            registry("Unidades", "Unidades Orçamentárias", "UNIDADES", "IDUNIDADE", "000",
                     {"IDUNIDADE", "UNIDADE", "CNPJ", "CODIGOUA", "IDRESPONSAVEL", "B_OBSERVACAO",
                      "ENDERECO", "COMPLEMENTO", "BAIRRO", "CIDADE", "CEP", "UF", "TELEFONE",
                      "CELULAR", "EMAIL", "SITE", "DIGITADO", "ALTERADO"},
                     "SELECT IDUNIDADE, UPPER(UNIDADE) AS UNIDADE, CNPJ, CODIGOUA FROM UNIDADES "
                     "ORDER BY IDUNIDADE");
        d.fields = {
            text("C1J", "UNIDADE", "Unidade"),
            memo("C100J", "B_OBSERVACAO", "Observação"),
            formatted("C11J", "IDRESPONSAVEL", "Código", "000000"),
            lookupList("C91J", "IDRESPONSAVEL", "Responsável", "cdsResponsaveis"),
            text("C12", "CIDADE", "Cidade"),
            text("C8", "ENDERECO", "Endereço"),
            text("C9", "COMPLEMENTO", "Complemento"),
            list("C13", "UF", "UF", budgetUnitStates()),
            text("C10", "BAIRRO", "Bairro"),
            masked("C11", "CEP", "CEP", "#####-###"),
            text("C14", "EMAIL", "E-Mail"),
            text("C15", "SITE", "Site"),
            text("C5", "TELEFONE", "Telefone"),
            text("C6", "CELULAR", "Celular"),
            taxpayer("C30J", "CNPJ", "CNPJ", TaxpayerCheck::Cnpj, "UNIDADES", "IDUNIDADE",
                     "Atenção, CNPJ já cadastrada no Código : ", ""),
            text("C30", "CODIGOUA", "Código UA"),
        };
        d.focusNew = d.focusEdit = "C30J";
        d.lookups = {responsaveisLookup()};
        d.pickers = {picker("Alt+&1", "TFrm_Responsaveis", "IDRESPONSAVEL", "cdsResponsaveis")};
        // The masked CNPJ never looks empty to the required-field check: test it here.
        d.hooks.preSave = [](RegistryScreen& screen) {
            if (screen.dados().value("CNPJ").toText().size() > 17) return true;
            showMessage(QStringLiteral("Atenção, procedimento cancelado! Informe CNPJ."),
                        MessageService::Icon::Warning);
            screen.focusControl("C30J");
            return false;
        };
        d.searchColumns = {{"IDUNIDADE", "Código", "000"},
                           {"UNIDADE", "Unidade", ""},
                           {"CNPJ", "CNPJ", ""},
                           {"CODIGOUA", "Código UA", ""}};
        return d;
    }();
    return d;
}

const Declaration& departamentos() {
    static const Declaration d = [] {
        Declaration d = registry(
            "Departamentos", "Departamentos", "DEPARTAMENTOS", "IDDEPARTAMENTO", "000",
            {"IDDEPARTAMENTO", "DEPARTAMENTO", "IDUNIDADE", "IDRESPONSAVEL", "TELEFONE", "CELULAR",
             "EMAIL", "SITE", "DIGITADO", "ALTERADO"},
            "SELECT IDDEPARTAMENTO, UPPER(DEPARTAMENTO) AS DEPARTAMENTO, IDUNIDADE, IDRESPONSAVEL "
            "FROM DEPARTAMENTOS ORDER BY IDDEPARTAMENTO");
        d.fields = {
            text("C1J", "DEPARTAMENTO", "Departamento"),
            formatted("C11J", "IDRESPONSAVEL", "Código", "000000"),
            lookupList("C91J", "IDRESPONSAVEL", "Responsável", "cdsResponsaveis"),
            formatted("C10J", "IDUNIDADE", "Código", "000"),
            lookupList("C90J", "IDUNIDADE", "Unidade", "cdsUnidades"),
            text("C14", "EMAIL", "E-Mail"),
            text("C15", "SITE", "Site"),
            text("C5", "TELEFONE", "Telefone"),
            text("C6", "CELULAR", "Celular"),
        };
        d.focusNew = d.focusEdit = "C10J";
        d.lookups = {responsaveisLookup(),
                     lookupOf("cdsUnidades", "UNIDADES", "IDUNIDADE", "UNIDADE")};
        d.pickers = {picker("Alt+&1", "TFrm_Unidades", "IDUNIDADE", "cdsUnidades"),
                     picker("Alt+&2", "TFrm_Responsaveis", "IDRESPONSAVEL", "cdsResponsaveis")};
        d.searchColumns = {{"IDDEPARTAMENTO", "Código", "000"},
                           {"DEPARTAMENTO", "Departamento", ""},
                           {"IDUNIDADE", "ID Unidade", "000"},
                           {"IDRESPONSAVEL", "ID Responsável", "000000"}};
        return d;
    }();
    return d;
}

QList<const Declaration*> all() {
    return {&centrosCustos(), &responsaveis(), &fornecedores(), &unidades(), &departamentos()};
}

} // namespace registry::catalogue

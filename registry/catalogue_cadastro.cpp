// Registries of the "Cadastro" menu.
#include "app/messages.h"
#include "db/value.h"
#include "registry/catalogue.h"
#include "registry/catalogue_support.h"
#include "registry/registry_screen.h"

#include <QDate>

namespace registry::catalogue {

using namespace detail;

namespace {

const char* const kCpfFound = "Atenção, CPF já cadastrado no código : ";
const char* const kCnpjFound = "Atenção, CNPJ já cadastrada no código : ";

LookupDecl responsaveisLookup() {
    return lookupOf("cdsResponsaveis", "RESPONSAVEIS", "IDRESPONSAVEL", "RESPONSAVEL");
}

} // namespace

const Declaration& grupoBens() {
    static const Declaration d = [] {
        Declaration d = registry(
            "GrupoBens", "Grupo de Bens", "GRUPOBENS", "IDGRUPO", "000",
            {"IDGRUPO", "GRUPO", "N_DEPRECIACAO", "B_OBSERVACAO", "DIGITADO", "ALTERADO"},
            "SELECT IDGRUPO, UPPER(GRUPO) AS GRUPO, N_DEPRECIACAO FROM GRUPOBENS ORDER BY IDGRUPO");
        d.fields = {
            text("C1J", "GRUPO", "Grupo"),
            formatted("C100", "N_DEPRECIACAO", "Valor de Depreciação", "###,###,##0.00%"),
            memo("C100J", "B_OBSERVACAO", "Observação"),
        };
        d.focusNew = d.focusEdit = "C1J";
        d.defaults = {zero("N_DEPRECIACAO")};
        d.searchColumns = {{"IDGRUPO", "Código", "000"},
                           {"GRUPO", "Grupo", ""},
                           {"N_DEPRECIACAO", "Valor de Depreciação", "###,###,##0.00%"}};
        return d;
    }();
    return d;
}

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

const Declaration& autorizacoes() {
    static const Declaration d = [] {
        Declaration d = registry(
            "Autorizacoes", "Autorizações", "AUTORIZACOES", "IDAUTORIZACAO", "000",
            {"IDAUTORIZACAO", "NUMERO", "DESCRICAO", "D_DATA", "N_VALOR", "IDRESPONSAVEL",
             "B_OBSERVACAO", "DIGITADO", "ALTERADO"},
            "SELECT IDAUTORIZACAO, NUMERO, UPPER(DESCRICAO) AS DESCRICAO FROM AUTORIZACOES "
            "ORDER BY IDAUTORIZACAO");
        d.fields = {
            text("C1J", "DESCRICAO", "Descrição"),
            formatted("C100", "N_VALOR", "Valor", "###,###,##0.00"),
            memo("C100J", "B_OBSERVACAO", "Observação"),
            masked("C101", "D_DATA", "Data", "##/##/####"),
            text("C150J", "NUMERO", "Número da Autorização"),
            formatted("C11J", "IDRESPONSAVEL", "Código", "000000"),
            lookupList("C91J", "IDRESPONSAVEL", "Responsável", "cdsResponsaveis"),
        };
        d.focusNew = d.focusEdit = "C1J";
        d.defaults = {{"D_DATA", [] { return db::Value(QDate::currentDate()); }}, zero("N_VALOR")};
        d.lookups = {responsaveisLookup()};
        d.pickers = {picker("Alt+&1", "TFrm_Responsaveis", "IDRESPONSAVEL", "cdsResponsaveis")};
        d.searchColumns = {{"IDAUTORIZACAO", "Código", "000"},
                           {"NUMERO", "Número da Autorização", ""},
                           {"DESCRICAO", "Descrição", ""}};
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

const Declaration& seguradoras() {
    static const Declaration d = [] {
        Declaration d =
            registry("Seguradoras", "Seguradoras", "SEGURADORAS", "IDSEGURADORA", "000000",
                     {"IDSEGURADORA", "SEGURADORA", "TIPO", "CNPJ", "INSCRICAOESTADUAL",
                      "B_OBSERVACAO", "ENDERECO", "COMPLEMENTO", "BAIRRO", "CIDADE", "CEP", "UF",
                      "TELEFONE", "CELULAR", "EMAIL", "SITE", "DIGITADO", "ALTERADO"},
                     "SELECT IDSEGURADORA, UPPER(SEGURADORA) AS SEGURADORA, CNPJ FROM SEGURADORAS "
                     "ORDER BY IDSEGURADORA");
        // The insurers' CNPJ is neither verified nor looked up for duplicates.
        d.fields = {
            memo("C100J", "B_OBSERVACAO", "Observação"),
            text("C1J", "SEGURADORA", "Seguradora"),
            text("C12", "CIDADE", "Cidade"),
            list("C2", "TIPO", "Tipo", {"F", "J"}),
            masked("C4", "CNPJ", "CNPJ", "##.###.###/####-##"),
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
        };
        d.focusNew = d.focusEdit = "C1J";
        d.searchColumns = {{"IDSEGURADORA", "Código", "000000"},
                           {"SEGURADORA", "Seguradora", ""},
                           {"CNPJ", "CNPJ", ""}};
        return d;
    }();
    return d;
}

const Declaration& apolices() {
    static const Declaration d = [] {
        Declaration d = registry(
            "Apolices", "Apólices", "APOLICES", "IDAPOLICE", "000",
            {"IDAPOLICE", "DESCRICAO", "IDSEGURADORA", "D_INICIO", "D_FIM", "NUMERO", "N_FRANQUIA",
             "N_PREMIO", "B_DESCRICAOV", "B_OBSERVACAO", "DIGITADO", "ALTERADO"},
            "SELECT IDAPOLICE, UPPER(DESCRICAO) AS DESCRICAO, D_INICIO, D_FIM FROM APOLICES "
            "ORDER BY IDAPOLICE");
        d.fields = {
            text("C1J", "DESCRICAO", "Descrição"),
            masked("C100", "D_FIM", "Data de Fim", "##/##/####"),
            memo("C100J", "B_DESCRICAOV", "Descrição dos Valores"),
            masked("C101", "D_INICIO", "Data de Início", "##/##/####"),
            text("C150J", "NUMERO", "Número da Apólice"),
            formatted("C11J", "IDSEGURADORA", "Código", "000000"),
            lookupList("C91J", "IDSEGURADORA", "Seguradora", "cdsSeguradoras"),
            formatted("C102", "N_FRANQUIA", "Valor Franquia", "###,###,##0.00"),
            formatted("C103", "N_PREMIO", "Valor Prêmio", "###,###,##0.00"),
            memo("C200J", "B_OBSERVACAO", "Observação"),
        };
        d.focusNew = d.focusEdit = "C150J";
        d.defaults = {zero("N_FRANQUIA"), zero("N_PREMIO")};
        d.lookups = {lookupOf("cdsSeguradoras", "SEGURADORAS", "IDSEGURADORA", "SEGURADORA")};
        d.pickers = {picker("Alt+&1", "TFrm_Seguradoras", "IDSEGURADORA", "cdsSeguradoras")};
        d.searchColumns = {{"IDAPOLICE", "Código", "000"},
                           {"DESCRICAO", "Descrição", ""},
                           {"D_INICIO", "Data de Início", ""},
                           {"D_FIM", "Data de Fim", ""}};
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

} // namespace registry::catalogue

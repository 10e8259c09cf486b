// Registries of the "Cadastro" menu.
#include "core/messages.h"
#include "db/value.h"
#include "registry/catalogue.h"
#include "registry/catalogue_support.h"
#include "registry/registry_screen.h"

#include <QDate>

namespace registry::catalogue {

using namespace detail;

namespace {

// The duplicate-number messages given to taxpayer() for the people in charge and the suppliers.
// The budget units pass their own wording instead.
const char* const kCpfFound = "Atenção, CPF já cadastrado no código : ";
const char* const kCnpjFound = "Atenção, CNPJ já cadastrada no código : ";

// The columns an editing query selects: the registry's own, then the address and contact
// columns (with the web site where the table has one) and the audit columns.
QStringList withAddress(QStringList columns, bool site) {
    // The address and contact columns always come in this order, after the registry's own. For
    // example, the five columns of the people in charge become 5 + 9 + 2 = 16 columns, and a table
    // with a site gets 17.
    columns << "ENDERECO"
            << "COMPLEMENTO"
            << "BAIRRO"
            << "CIDADE"
            << "CEP"
            << "UF"
            << "TELEFONE"
            << "CELULAR"
            << "EMAIL";
    // The suppliers, insurers and budget units pass true here; the people in charge pass false.
    if (site) columns << "SITE";
    return columns << "DIGITADO"
                   << "ALTERADO";
}

// The telephone and mobile edits, C5 and C6. Suppliers, insurers, budget units and departments all
// use this helper, so those screens share these control names.
QList<FieldDecl> phones() {
    return {text("C5", "TELEFONE", "Telefone"), text("C6", "CELULAR", "Celular")};
}

// The e-mail and site edits, C14 and C15. They are bound to EMAIL and SITE, so a table using them
// must have both columns in its editing query.
QList<FieldDecl> webContacts() {
    return {text("C14", "EMAIL", "E-Mail"), text("C15", "SITE", "Site")};
}

// Street, complement, state (from the given list), district and postal code, as the
// suppliers, insurers and budget units lay them out.
QList<FieldDecl> postalAddress(const QStringList& states) {
    // The state list is a parameter: companies get all 27 federalUnits(), and budget units get
    // only budgetUnitStates().
    return {text("C8", "ENDERECO", "Endereço"), text("C9", "COMPLEMENTO", "Complemento"),
            list("C13", "UF", "UF", states), text("C10", "BAIRRO", "Bairro"),
            masked("C11", "CEP", "CEP", "#####-###")};
}

// The layout suppliers and insurers share; only the name and the CNPJ's rules differ.
QList<FieldDecl> companyFields(const char* nameColumn, const char* nameLabel,
                               const FieldDecl& cnpj) {
    // The city edit C12 is placed here, not inside postalAddress(). Callers may append more fields
    // to the returned list, as fornecedores() does with its CPF.
    return QList<FieldDecl>{memo("C100J", "B_OBSERVACAO", "Observação"),
                            text("C1J", nameColumn, nameLabel), text("C12", "CIDADE", "Cidade"),
                            list("C2", "TIPO", "Tipo", {"F", "J"}), cnpj}
           << phones() << text("C7", "INSCRICAOESTADUAL", "Inscrição Estadual")
           << postalAddress(federalUnits()) << webContacts();
}

} // namespace

// Each declaration is a function-local static, built by a lambda on the first call and then
// returned by reference. Every caller therefore shares one object.
const Declaration& grupoBens() {
    static const Declaration d = [] {
        Declaration d =
            registry("GrupoBens", "Grupo de Bens", "GRUPOBENS", "IDGRUPO", "000",
                     {"IDGRUPO", "GRUPO", "N_DEPRECIACAO", "B_OBSERVACAO", "DIGITADO", "ALTERADO"});
        // The depreciation value is edited and listed in the same percent format,
        // "###,###,##0.00%".
        d.fields = {
            text("C1J", "GRUPO", "Grupo"),
            formatted("C100", "N_DEPRECIACAO", "Valor de Depreciação", "###,###,##0.00%"),
            memo("C100J", "B_OBSERVACAO", "Observação"),
        };
        d.focusNew = d.focusEdit = "C1J";
        // New groups start with N_DEPRECIACAO at 0 rather than empty.
        d.defaults = {zero("N_DEPRECIACAO")};
        searchList(
            d, "GRUPO",
            {{"GRUPO", "Grupo", ""}, {"N_DEPRECIACAO", "Valor de Depreciação", "###,###,##0.00%"}});
        return d;
    }();
    return d;
}

const Declaration& centrosCustos() {
    static const Declaration d = [] {
        Declaration d = registry("CentrosCustos", "Centros de Custos", "CENTROSCUSTOS", "IDCENTRO",
                                 "000", {"IDCENTRO", "CENTRO", "DIGITADO", "ALTERADO"});
        d.fields = {text("C1J", "CENTRO", "Centro de Custos")};
        d.focusNew = d.focusEdit = "C1J";
        searchList(d, "CENTRO", {{"CENTRO", "Centro", ""}});
        return d;
    }();
    return d;
}

const Declaration& responsaveis() {
    static const Declaration d = [] {
        // The key format is six digits, "000000". The duplicate-CPF message shows the found
        // record's key in that same format.
        Declaration d =
            registry("Responsaveis", "Responsáveis", "RESPONSAVEIS", "IDRESPONSAVEL", "000000",
                     withAddress({"IDRESPONSAVEL", "RESPONSAVEL", "CARGO", "RG", "CPF"}, false));
        // These address fields are laid out here, with this screen's own control names, rather
        // than through postalAddress() or phones(). Changes to those helpers do not reach this
        // screen.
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
            taxpayer("C3J", "CPF", "CPF", TaxpayerCheck::Cpf, d, kCpfFound, "000000"),
            text("C12J", "RG", "RG"),
        };
        // Both new and edited records open on the CPF edit.
        d.focusNew = d.focusEdit = "C3J";
        searchList(d, "RESPONSAVEL", {{"RESPONSAVEL", "Responsável", ""}, {"CARGO", "Cargo", ""}});
        return d;
    }();
    return d;
}

const Declaration& autorizacoes() {
    static const Declaration d = [] {
        Declaration d =
            registry("Autorizacoes", "Autorizações", "AUTORIZACOES", "IDAUTORIZACAO", "000",
                     {"IDAUTORIZACAO", "NUMERO", "DESCRICAO", "D_DATA", "N_VALOR", "IDRESPONSAVEL",
                      "B_OBSERVACAO", "DIGITADO", "ALTERADO"});
        // lookupPair() adds two fields bound to IDRESPONSAVEL: the code edit C11J and the list
        // C91J.
        d.fields << text("C1J", "DESCRICAO", "Descrição")
                 << formatted("C100", "N_VALOR", "Valor", "###,###,##0.00")
                 << memo("C100J", "B_OBSERVACAO", "Observação")
                 << masked("C101", "D_DATA", "Data", "##/##/####")
                 << text("C150J", "NUMERO", "Número da Autorização")
                 << lookupPair(kResponsaveis, "C11J", "C91J");
        d.focusNew = d.focusEdit = "C1J";
        // D_DATA's default is a lambda, so each new record gets the date on which it is created,
        // not the date the declaration was built.
        d.defaults = {{"D_DATA", [] { return db::Value(QDate::currentDate()); }}, zero("N_VALOR")};
        // This adds the "cdsResponsaveis" look-up dataset that the C91J list names, plus the Alt+1
        // button that opens the people-in-charge screen.
        addPicker(d, kResponsaveis, "Alt+&1");
        searchList(d, "DESCRICAO",
                   {{"NUMERO", "Número da Autorização", ""}, {"DESCRICAO", "Descrição", ""}});
        return d;
    }();
    return d;
}

const Declaration& fornecedores() {
    static const Declaration d = [] {
        // The suppliers keep both a CPF and a CNPJ column, and the TIPO list offers F and J.
        Declaration d = registry("Fornecedores", "Fornecedores / Vendedores", "FORNECEDORES",
                                 "IDFORNECEDOR", "000000",
                                 withAddress({"IDFORNECEDOR", "FORNECEDOR", "TIPO", "CPF", "CNPJ",
                                              "INSCRICAOESTADUAL", "B_OBSERVACAO"},
                                             true));
        // taxpayer() reads d.table and d.keyColumn, so it must follow registry(). The CNPJ check
        // is built as "SELECT CNPJ,IDFORNECEDOR FROM FORNECEDORES WHERE CNPJ=:VALOR AND
        // IDFORNECEDOR<>:CHAVE" and sits at C4 in the shared layout. The CPF check is appended
        // last, as C10J.
        d.fields = companyFields(
                       "FORNECEDOR", "Fornecedor / Vendedor",
                       taxpayer("C4", "CNPJ", "CNPJ", TaxpayerCheck::Cnpj, d, kCnpjFound, "000000"))
                   << taxpayer("C10J", "CPF", "CPF", TaxpayerCheck::Cpf, d, kCpfFound, "000000");
        // Suppliers open on the CPF edit, both new and edited.
        d.focusNew = d.focusEdit = "C10J";
        searchList(
            d, "FORNECEDOR",
            {{"FORNECEDOR", "Fornecedor / Vendedor", ""}, {"CPF", "", ""}, {"CNPJ", "", ""}});
        return d;
    }();
    return d;
}

const Declaration& seguradoras() {
    static const Declaration d = [] {
        // The same columns as the suppliers, minus CPF.
        Declaration d =
            registry("Seguradoras", "Seguradoras", "SEGURADORAS", "IDSEGURADORA", "000000",
                     withAddress({"IDSEGURADORA", "SEGURADORA", "TIPO", "CNPJ", "INSCRICAOESTADUAL",
                                  "B_OBSERVACAO"},
                                 true));
        // The insurers' CNPJ is neither verified nor looked up for duplicates.
        d.fields = companyFields("SEGURADORA", "Seguradora",
                                 masked("C4", "CNPJ", "CNPJ", kCnpjMask));
        // Unlike the suppliers, the insurers open on the name edit.
        d.focusNew = d.focusEdit = "C1J";
        searchList(d, "SEGURADORA", {{"SEGURADORA", "Seguradora", ""}, {"CNPJ", "CNPJ", ""}});
        return d;
    }();
    return d;
}

const Declaration& apolices() {
    static const Declaration d = [] {
        Declaration d = registry("Apolices", "Apólices", "APOLICES", "IDAPOLICE", "000",
                                 {"IDAPOLICE", "DESCRICAO", "IDSEGURADORA", "D_INICIO", "D_FIM",
                                  "NUMERO", "N_FRANQUIA", "N_PREMIO", "B_DESCRICAOV",
                                  "B_OBSERVACAO", "DIGITADO", "ALTERADO"});
        d.fields << text("C1J", "DESCRICAO", "Descrição")
                 << masked("C100", "D_FIM", "Data de Fim", "##/##/####")
                 << memo("C100J", "B_DESCRICAOV", "Descrição dos Valores")
                 << masked("C101", "D_INICIO", "Data de Início", "##/##/####")
                 << text("C150J", "NUMERO", "Número da Apólice")
                 << lookupPair(kSeguradoras, "C11J", "C91J")
                 << formatted("C102", "N_FRANQUIA", "Valor Franquia", "###,###,##0.00")
                 << formatted("C103", "N_PREMIO", "Valor Prêmio", "###,###,##0.00")
                 << memo("C200J", "B_OBSERVACAO", "Observação");
        // Policies open on the policy number, C150J.
        d.focusNew = d.focusEdit = "C150J";
        // Excess and premium both start at 0.
        d.defaults = {zero("N_FRANQUIA"), zero("N_PREMIO")};
        addPicker(d, kSeguradoras, "Alt+&1");
        searchList(d, "DESCRICAO",
                   {{"DESCRICAO", "Descrição", ""},
                    {"D_INICIO", "Data de Início", ""},
                    {"D_FIM", "Data de Fim", ""}});
        return d;
    }();
    return d;
}

const Declaration& unidades() {
    static const Declaration d = [] {
        Declaration d =
            registry("Unidades", "Unidades Orçamentárias", "UNIDADES", "IDUNIDADE", "000",
                     withAddress({"IDUNIDADE", "UNIDADE", "CNPJ", "CODIGOUA", "IDRESPONSAVEL",
                                  "B_OBSERVACAO"},
                                 true));
        // This is the company layout again, but with states limited to budgetUnitStates(). The
        // CNPJ is C30J, and its duplicate message shows the found key with an empty key format.
        d.fields << text("C1J", "UNIDADE", "Unidade") << memo("C100J", "B_OBSERVACAO", "Observação")
                 << lookupPair(kResponsaveis, "C11J", "C91J") << text("C12", "CIDADE", "Cidade")
                 << postalAddress(budgetUnitStates()) << webContacts() << phones()
                 << taxpayer("C30J", "CNPJ", "CNPJ", TaxpayerCheck::Cnpj, d,
                             "Atenção, CNPJ já cadastrada no Código : ", "")
                 << text("C30", "CODIGOUA", "Código UA");
        // Budget units open on the CNPJ edit.
        d.focusNew = d.focusEdit = "C30J";
        addPicker(d, kResponsaveis, "Alt+&1");
        // The masked CNPJ never looks empty to the required-field check: test it here.
        d.hooks.preSave = [](RegistryScreen& screen) {
            // kCnpjMask is 18 characters long, so only a text longer than 17 characters counts as
            // a CNPJ. Anything shorter shows the warning and returns false.
            if (screen.dados().value("CNPJ").toText().size() > 17) return true;
            showMessage(QStringLiteral("Atenção, procedimento cancelado! Informe CNPJ."),
                        MessageService::Icon::Warning);
            // The focus goes back to the CNPJ edit so the user can fill it in and save again.
            screen.focusControl("C30J");
            return false;
        };
        searchList(
            d, "UNIDADE",
            {{"UNIDADE", "Unidade", ""}, {"CNPJ", "CNPJ", ""}, {"CODIGOUA", "Código UA", ""}});
        return d;
    }();
    return d;
}

const Declaration& departamentos() {
    static const Declaration d = [] {
        // Only the contact columns are listed, without withAddress(), since this screen has no
        // postal address.
        Declaration d =
            registry("Departamentos", "Departamentos", "DEPARTAMENTOS", "IDDEPARTAMENTO", "000",
                     {"IDDEPARTAMENTO", "DEPARTAMENTO", "IDUNIDADE", "IDRESPONSAVEL", "TELEFONE",
                      "CELULAR", "EMAIL", "SITE", "DIGITADO", "ALTERADO"});
        // Two look-up pairs: the person in charge on C11J/C91J and the unit on C10J/C90J.
        d.fields << text("C1J", "DEPARTAMENTO", "Departamento")
                 << lookupPair(kResponsaveis, "C11J", "C91J")
                 << lookupPair(kUnidades, "C10J", "C90J") << webContacts() << phones();
        // Departments open on the unit's code edit.
        d.focusNew = d.focusEdit = "C10J";
        // The order of the addPicker() calls matches the captions: units get Alt+1, and people in
        // charge get Alt+2.
        addPicker(d, kUnidades, "Alt+&1");
        addPicker(d, kResponsaveis, "Alt+&2");
        // Both foreign keys are listed in their own registries' key formats, 000 and 000000.
        searchList(d, "DEPARTAMENTO",
                   {{"DEPARTAMENTO", "Departamento", ""},
                    {"IDUNIDADE", "ID Unidade", "000"},
                    {"IDRESPONSAVEL", "ID Responsável", "000000"}});
        return d;
    }();
    return d;
}

} // namespace registry::catalogue

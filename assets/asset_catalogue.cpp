// The movable-asset and real-estate records.
#include "assets/asset_catalogue.h"

#include "assets/asset_module_rules.h"
#include "core/messages.h"
#include "registry/catalogue_support.h"
#include "registry/registry_screen.h"

namespace assets::catalogue {

using namespace registry;
namespace detail = registry::catalogue::detail;
using namespace detail;

namespace {

// Each look-up gives the registry screen class, its dataset, its table, key column and shown
// column, a code format and the caption. The catalogue passes them to addPicker and lookupPair.
constexpr Related kAutorizacoes{"TFrm_Autorizacoes",    "cdsAutorizacoes", "AUTORIZACOES",
                                "IDAUTORIZACAO",        "DESCRICAO",       "000",
                                "Autorização / Empenho"};
constexpr Related kGrupoBM{"TFrm_GrupoBM", "cdsGrupoBM",          "GRUPOBM", "IDGRUPOBM", "GRUPOBM",
                           "000",          "Grupo de Bens Móveis"};
constexpr Related kTiposA{"TFrm_TiposA",
                          "cdsTiposA",
                          "TIPOSA",
                          "IDTIPOA",
                          "TIPO",
                          "000",
                          "Tipo de Aquisição / Modalidade de Tombamento"};
constexpr Related kFornecedores{"TFrm_Fornecedores",    "cdsFornecedores", "FORNECEDORES",
                                "IDFORNECEDOR",         "FORNECEDOR",      "000000",
                                "Fornecedor / Vendedor"};
constexpr Related kEspecies{"TFrm_Especies", "cdsEspecies", "ESPECIES",      "I_ESPECIE",
                            "ESPECIE",       "000",         "Espécie do Bem"};
constexpr Related kRecursos{
    "TFrm_Recursos", "cdsRecursos", "RECURSOS", "IDRECURSO", "RECURSO", "", "Fonte de Recurso"};

// Money mask with thousands groups and two decimals, used for every value and size field.
const char* const kMoney = "###,###,##0.00";
// Date mask of day, month and four-digit year.
const char* const kDate = "##/##/####";

// A look-up pair with its picker; the code edit is named with the J of a required field.
QList<FieldDecl> related(Declaration& d, const Related& r, const char* code, const char* list,
                         const char* caption) {
    // The picker is registered when the pair is built. Pickers are therefore added in the order
    // the related calls run, and the resource pair, built before the field chain, comes first.
    addPicker(d, r, caption);
    // The registry's name labels the whole line: the screen has six pairs side by side.
    QList<FieldDecl> pair = lookupPair(r, code, list);
    // The first field of the pair takes the second field's label and the second field loses its
    // own, so the two controls read as one labelled line.
    pair[0].label = pair[1].label;
    pair[1].label.clear();
    // A fixed width for the second control keeps the side-by-side pairs aligned.
    pair[1].width = 200;
    return pair;
}

// Takes the field by value and returns the changed copy, so it can be used inside a << chain.
FieldDecl onTab(FieldDecl f, const char* tab) {
    f.tab = QString::fromUtf8(tab);
    return f;
}

// The columns the record keeps without a control: read and written back unchanged.
const char* const kKeptColumns =
    "N_PRESIDUAL, N_AREATERRENO, N_AREACONSTRUIDA, N_FRENTE, N_FUNDO, N_LATERALESQUERDA, "
    "N_LATERALDIREITA, I_ANDARES, I_BANHEIROS, I_QUARTOS, I_SALAS, I_COZINHAS, I_GARAGENS, "
    "I_AREASABERTAS, I_AREASSERVICOS, CARTORIO, REGISTRO, LIVRO, FLS, SITUACAO, TIPO_INC, "
    "NOTA_ENTRADA, PEDIDO, D_NOTA, N_DEPR_ANUAL, B_TESSARA, B_DEPARTAMENTO";

// The columns with controls on the screen, or set by the triggers, come first in the edit query.
// kKeptColumns follows them, so together they cover the whole asset row.
const char* const kEditedColumns =
    "IDBEMM, TOMBAMENTO, ATIVO, ESTADO_BEM, BEM, UNIDADE, I_ORIGINAL_ANOS, I_PREVISAO_ANOS, "
    "IDAUTORIZACAO, IDGRUPOBM, IDTIPOA, IDFORNECEDOR, I_ESPECIE, IDRECURSO, PROPRIEDADE, "
    "ENTRADA_BEM, D_INC, DIGITADO, ALTERADO, NUMERO_SERIE, MARCA, MODELO, COMBUSTIVEL, COR, "
    "ANO_MODELO, ANO_FABRICACAO, PLACA, CHASSI, RENAVAM, NOTA_FISCAL, D_NOTAFISCAL, "
    "N_VALORAQUISICAO, N_VRESIDUAL, N_DEPRECIACAO, N_VALORATUAL, B_FOTO";

// Puts the alias A. before each column: for example, "IDBEMM, TOMBAMENTO" becomes "A.IDBEMM,
// A.TOMBAMENTO". The split only works if the list uses exactly ", " between names.
QString prefixed(const char* columns) {
    QStringList out;
    for (const QString& c : QString::fromLatin1(columns).split(QStringLiteral(", ")))
        out.append(QStringLiteral("A.") + c);
    return out.join(QStringLiteral(", "));
}

// The lambda keeps the pointer and builds the value each time the default is applied. String
// literals, which are all this file passes, last for the whole program.
DefaultValue fixed(const char* column, const char* value) {
    return {QString::fromLatin1(column), [value] { return db::Value(value); }};
}

// The tag number of both asset kinds is stored left-padded with zeros.
void padTagNumber(RegistryModule& m, const QString& field) {
    // Real estate uses only the tag rule of the movable-asset rules. Any other field name passed
    // on there would run movable-asset logic such as the GRUPOBM group look-up.
    if (field == QLatin1String("TOMBAMENTO")) assetFieldChanged(m, field);
}

// Real estate: current value = acquisition + entry sum, no residual term.
void propertyFieldChanged(RegistryModule& m, const QString& field) {
    padTagNumber(m, field);
    // Only the acquisition value triggers the sum. For example, 1,000.00 acquired plus 200.00
    // entries sets N_VALORATUAL to 1,200.00.
    if (field != QLatin1String("N_VALORAQUISICAO")) return;
    db::Dataset& d = m.dados();
    d.setValue(QStringLiteral("N_VALORATUAL"),
               d.value(QStringLiteral("N_VALORAQUISICAO")).toMoney() +
                   d.value(QStringLiteral("N_DEPRECIACAO")).toMoney());
}

// After a save the record is read back, so that what the triggers stored is shown.
void readBack(RegistryScreen& s) {
    try {
        // Reopens by the key column's current value, so what the triggers stored replaces what was
        // typed.
        s.module().openRecord(s.dados().value(s.declaration().keyColumn));
    } catch (const std::exception&) {
        // A failed read-back only warns. The save has already happened and is not undone.
        showMessage(QStringLiteral("Não conseguiu"), MessageService::Icon::Warning);
    }
}

} // namespace

// The text begins with the digit code. ATIVO's default "1" matches the first item.
QStringList classificationItems() {
    return {"1- Servível", "2- Inservível - Ocioso", "3- Inservível - Recuperável",
            "4- Inservível - Antieconômico", "5- Inservível - Irrecuperável ou Contaminado"};
}

// ESTADO_BEM's default "1" matches the first item here too.
QStringList conservationItems() {
    return {"1- Excelente ou novo - Nota 10", "2- Bom - Nota 8", "3- Regular - Nota 5",
            "4- Péssimo - Nota 2"};
}

const Declaration& bensMoveis() {
    // Built once, on the first call, and then shared by every screen that asks for it.
    static const Declaration d = [] {
        Declaration d = detail::registry("BensMoveis", "Bens Móveis", "BENSMOVEIS", "IDBEMM",
                                         "000000", {"IDBEMM"});
        // The group's life and residual percentage come along read-only, never written back.
        d.editSql = QStringLiteral("SELECT %1, %2, G.I_ANOS, G.N_RESIDUAL FROM BENSMOVEIS A "
                                   "LEFT JOIN GRUPOBM G ON A.IDGRUPOBM = G.IDGRUPOBM "
                                   "WHERE A.IDBEMM=:UM")
                        .arg(prefixed(kEditedColumns), prefixed(kKeptColumns));

        // The resource pair is built before the field chain, so it can be changed and then added
        // in its place in the list.
        QList<FieldDecl> recursoPair = related(d, kRecursos, "C14J", "C94J", "Alt+&6");
        // The resource code edit is replaced by a masked edit with the same name, so the code is
        // typed in the dotted pattern.
        recursoPair[0] = masked("C14J", "IDRECURSO", "Fonte de Recurso", "####.##.###");

        // The order of this chain is the order of the fields. With C++17 left-to-right evaluation
        // of <<, each related call also registers its picker in this order.
        d.fields << text("C21", "TOMBAMENTO", "Tombamento")
                 << valueList("OVII", "ATIVO", "Classificação", classificationItems())
                 << valueList("OI", "ESTADO_BEM", "Estado de Conservação do Bem",
                              conservationItems())
                 << text("C1J", "BEM", "Bem") << text("C35", "UNIDADE", "Unidade")
                 << formatted("OII", "I_ORIGINAL_ANOS", "Vida Útil Original", "0")
                 << formatted("OIII", "I_PREVISAO_ANOS", "Vida Útil Prevista", "0")
                 << related(d, kAutorizacoes, "C20J", "C95J", "Alt+&1")
                 << related(d, kGrupoBM, "C11J", "C91J", "Alt+&2")
                 << related(d, kTiposA, "C12J", "C92J", "Alt+&3")
                 << related(d, kFornecedores, "C13J", "C93J", "Alt+&4")
                 << related(d, kEspecies, "C15J", "C96J", "Alt+&5") << recursoPair
                 << text("C42", "PROPRIEDADE", "Observação")
                 << valueList("C30J", "ENTRADA_BEM", "Entrada do Bem",
                              {"1- Incorporação", "2- Tombamento"})
                 << masked("C41", "D_INC", "Data da Incorporação", kDate);

        const char* features = "Características";
        // The vehicle and equipment details go on the "Características" tab.
        d.fields << onTab(text("C100", "NUMERO_SERIE", "Número de Série"), features)
                 << onTab(text("C300", "MARCA", "Marca"), features)
                 << onTab(text("C301", "MODELO", "Modelo"), features)
                 << onTab(text("C310", "MARCA", "Marca"), features)
                 << onTab(text("C320", "MODELO", "Modelo"), features)
                 << onTab(text("C330", "COMBUSTIVEL", "Combustível"), features)
                 << onTab(text("C340", "COR", "Cor"), features)
                 << onTab(text("C101", "ANO_MODELO", "Ano do Modelo"), features)
                 << onTab(text("C102", "ANO_FABRICACAO", "Ano de Fabricação"), features)
                 << onTab(text("C103", "PLACA", "Placa"), features)
                 << onTab(text("C105", "CHASSI", "Chassi"), features)
                 << onTab(text("C106", "RENAVAM", "Renavam"), features);

        const char* documents = "Documentação";
        // The invoice number and its date go on "Documentação", where AssetScreen also adds its
        // own controls when hasDocument is set.
        d.fields << onTab(text("C120", "NOTA_FISCAL", "Nota Fiscal"), documents)
                 << onTab(masked("C121", "D_NOTAFISCAL", "Data", kDate), documents);

        const char* finance = "Financeiro";
        // Every money field uses kMoney. assetFieldChanged keeps N_VRESIDUAL and N_VALORATUAL in
        // step with the acquisition value.
        d.fields << onTab(formatted("C125", "N_VALORAQUISICAO", "Valor de Aquisição / Avaliação",
                                    kMoney),
                          finance)
                 << onTab(formatted("OIV", "N_VRESIDUAL", "Valor Residual", kMoney), finance)
                 << onTab(formatted("OVI", "N_DEPRECIACAO", "Valor de Depreciação / Valorização",
                                    kMoney),
                          finance)
                 << onTab(formatted("OIX", "N_VALORATUAL", "Valor Atual", kMoney), finance);

        // Both a new record and an edit start on the tag number.
        d.focusNew = d.focusEdit = "C21";
        // The D_INC lambda reads the date when the default is applied, so a screen left open
        // overnight still uses the day of insertion.
        d.defaults = {{"D_INC", [] { return db::Value(QDate::currentDate()); }},
                      fixed("UNIDADE", "UNID."),
                      fixed("ATIVO", "1"),
                      fixed("ESTADO_BEM", "1"),
                      fixed("ENTRADA_BEM", "1")};
        // These numeric columns start at zero rather than null, so sums such as the current value
        // have numbers to work with.
        for (const char* c : {"N_AREATERRENO", "N_AREACONSTRUIDA", "N_FRENTE", "N_FUNDO",
                              "N_LATERALESQUERDA", "N_LATERALDIREITA", "N_VALORAQUISICAO",
                              "N_VALORATUAL", "N_DEPRECIACAO", "N_DEPR_ANUAL"})
            d.defaults.append(zero(c));
        // Tag padding, group take-over and the value recomputation all run through this one hook.
        d.hooks.fieldChanged = assetFieldChanged;

        // The search list is ordered by BEM and shows both the name and the tag number.
        searchList(d, "BEM", {{"BEM", "Bem", ""}, {"TOMBAMENTO", "Tombamento", ""}});
        return d;
    }();
    return d;
}

const AssetScreenDecl& bensMoveisExtras() {
    // Built once and shared. AssetScreen reads these names and queries to build the extra buttons
    // and tabs.
    static const AssetScreenDecl a = [] {
        AssetScreenDecl a;
        a.keyColumn = "IDBEMM";
        a.entriesScreen = "TFrm_LancamentosBM";
        a.classificationScreen = "TFrm_Classificacao_BM";
        a.departmentsScreen = "TFrm_DepBM_Ida";
        a.componentsScreen = "TFrm_ComponentesBM";
        // :UM is set to the asset key by the screen each time the history tab is shown.
        a.historySql = "SELECT I_REGISTRO, I_VIDAUTIL, D_DATA FROM CLASSIFICACAO_BM "
                       "WHERE IDBEMM=:UM ORDER BY I_REGISTRO";
        a.historyColumns = {
            {"I_REGISTRO", "Registro"}, {"I_VIDAUTIL", "Vida Útil Prevista"}, {"D_DATA", "Data"}};
        // The latest by date, as the classification triggers take it.
        a.latestEvaluationSql = "SELECT FIRST 1 D_DATA FROM CLASSIFICACAO_BM WHERE IDBEMM=? "
                                "ORDER BY D_DATA DESC NULLS LAST, I_REGISTRO DESC";
        // Turns on the "Duplicar Bem" context-menu action, which only the movable-asset screen
        // gets.
        a.duplicates = true;
        return a;
    }();
    return a;
}

const Declaration& bensImoveis() {
    static const Declaration d = [] {
        // B_IMAGEM is in this list because hasDocument binds the attached document to it.
        Declaration d =
            detail::registry("BensImoveis", "Bens Imóveis", "BENSIMOVEIS", "IDBEMI", "000000",
                             {"IDBEMI",
                              "TOMBAMENTO",
                              "ATIVO",
                              "ESTADO_BEM",
                              "BEM",
                              "ENDERECO",
                              "COMPLEMENTO",
                              "BAIRRO",
                              "CEP",
                              "CIDADE",
                              "UF",
                              "IDGRUPOBI",
                              "IDTIPOA",
                              "IDFORNECEDOR",
                              "I_ESPECIE",
                              "IDRECURSO",
                              "DIGITADO",
                              "ALTERADO",
                              "I_ANDARES",
                              "I_BANHEIROS",
                              "I_QUARTOS",
                              "I_SALAS",
                              "I_COZINHAS",
                              "I_GARAGENS",
                              "I_AREASABERTAS",
                              "I_AREASSERVICOS",
                              "N_AREATERRENO",
                              "N_AREACONSTRUIDA",
                              "N_FRENTE",
                              "N_FUNDO",
                              "N_LATERALESQUERDA",
                              "N_LATERALDIREITA",
                              "CARTORIO",
                              "REGISTRO",
                              "LIVRO",
                              "FLS",
                              "B_IMAGEM",
                              "N_VALORAQUISICAO",
                              "N_DEPRECIACAO",
                              "N_VALORATUAL",
                              "B_FOTO"});
        // Declared here because only real estate uses the real-estate group registry.
        constexpr Related kGrupoBI{
            "TFrm_GrupoBI", "cdsGrupoBI",           "GRUPOBI", "IDGRUPOBI", "GRUPOBI",
            "000",          "Grupo de Bens Imóveis"};
        // The shortcuts start again from Alt+1 because real estate has no authorization look-up.
        // The resource takes Alt+5 here instead of Alt+6.
        QList<FieldDecl> recursoPair = related(d, kRecursos, "C14J", "C94J", "Alt+&5");
        recursoPair[0] = masked("C14J", "IDRECURSO", "Fonte de Recurso", "####.##.###");
        // The address fields follow the name. The UF list is filled from federalUnits.
        d.fields << text("C150", "TOMBAMENTO", "Tombamento")
                 << valueList("OII", "ATIVO", "Classificação", classificationItems())
                 << valueList("OIII", "ESTADO_BEM", "Estado de Conservação do Bem",
                              conservationItems())
                 << text("C1J", "BEM", "Bem") << text("C8", "ENDERECO", "Endereço")
                 << text("C9", "COMPLEMENTO", "Complemento") << text("C10", "BAIRRO", "Bairro")
                 << masked("C11", "CEP", "CEP", "#####-###") << text("C12", "CIDADE", "Cidade")
                 << list("C13", "UF", "UF", federalUnits())
                 << related(d, kGrupoBI, "C11J", "C91J", "Alt+&1")
                 << related(d, kTiposA, "C12J", "C92J", "Alt+&2")
                 << related(d, kFornecedores, "C13J", "C93J", "Alt+&3")
                 << related(d, kEspecies, "C15J", "C95J", "Alt+&4") << recursoPair;

        const char* features = "Características";
        const char* counts[][3] = {{"C100", "I_ANDARES", "Andares"},
                                   {"C101", "I_BANHEIROS", "Banheiros"},
                                   {"C102", "I_QUARTOS", "Quartos"},
                                   {"C103", "I_SALAS", "Salas"},
                                   {"C104", "I_COZINHAS", "Cozinhas"},
                                   {"C105", "I_GARAGENS", "Garagens"},
                                   {"C106", "I_AREASABERTAS", "Áreas Abertas"},
                                   {"C107", "I_AREASSERVICOS", "Áreas de Serviços"}};
        // Counts use the "0" format, so they are shown as whole numbers.
        for (const auto& c : counts)
            d.fields << onTab(formatted(c[0], c[1], c[2], "0"), features);
        const char* sizes[][3] = {{"C108", "N_AREATERRENO", "Área Terreno"},
                                  {"C109", "N_AREACONSTRUIDA", "Área Construída"},
                                  {"C110", "N_FRENTE", "Frente"},
                                  {"C111", "N_FUNDO", "Fundo"},
                                  {"C113", "N_LATERALESQUERDA", "Lateral Esquerda"},
                                  {"C115", "N_LATERALDIREITA", "Lateral Direita"}};
        // Lengths and areas use the money mask for its two decimals.
        for (const auto& c : sizes)
            d.fields << onTab(formatted(c[0], c[1], c[2], kMoney), features);

        const char* documents = "Documentação";
        // The registry office details go on "Documentação", next to the attached document.
        d.fields << onTab(text("C120", "CARTORIO", "Cartório"), documents)
                 << onTab(text("C121", "REGISTRO", "Registro"), documents)
                 << onTab(text("C122", "LIVRO", "Livro"), documents)
                 << onTab(text("C123", "FLS", "FLS"), documents);

        const char* finance = "Financeiro";
        d.fields << onTab(formatted("C125", "N_VALORAQUISICAO", "Valor de Aquisição / Avaliação",
                                    kMoney),
                          finance)
                 << onTab(formatted("OVI", "N_DEPRECIACAO", "Valor de Depreciação / Valorização",
                                    kMoney),
                          finance)
                 << onTab(formatted("OIX", "N_VALORATUAL", "Valor Atual", kMoney), finance);

        // Real estate starts on its own tag field, C150.
        d.focusNew = d.focusEdit = "C150";
        // There is no incorporation-date or unit default here, only the two codes and the zeros
        // below.
        d.defaults = {fixed("ATIVO", "1"), fixed("ESTADO_BEM", "1")};
        for (const char* c :
             {"N_AREATERRENO", "N_AREACONSTRUIDA", "N_FRENTE", "N_FUNDO", "N_LATERALESQUERDA",
              "N_LATERALDIREITA", "N_VALORAQUISICAO", "N_DEPRECIACAO", "N_VALORATUAL"})
            d.defaults.append(zero(c));
        // propertyFieldChanged adds the entry sum without the residual, and afterSave reads the
        // record back so trigger results are shown.
        d.hooks.fieldChanged = propertyFieldChanged;
        d.hooks.afterSave = readBack;
        searchList(d, "BEM", {{"BEM", "Bem", ""}, {"TOMBAMENTO", "Tombamento", ""}});
        return d;
    }();
    return d;
}

const AssetScreenDecl& bensImoveisExtras() {
    static const AssetScreenDecl a = [] {
        AssetScreenDecl a;
        // There is no components screen and no latest-evaluation query, so the screen shows
        // neither the Componentes button nor "Tempo Restante".
        a.keyColumn = "IDBEMI";
        a.entriesScreen = "TFrm_LancamentosBI";
        a.classificationScreen = "TFrm_Classificacao_BI";
        a.departmentsScreen = "TFrm_DepBI_Ida";
        a.historySql = "SELECT I_REGISTRO, D_DATA FROM CLASSIFICACAO_BI WHERE IDBEMI=:UM "
                       "ORDER BY I_REGISTRO";
        a.historyColumns = {{"I_REGISTRO", "Registro"}, {"D_DATA", "Data"}};
        // Adds the attached document, bound to B_IMAGEM, to the "Documentação" tab.
        a.hasDocument = true;
        return a;
    }();
    return a;
}

} // namespace assets::catalogue

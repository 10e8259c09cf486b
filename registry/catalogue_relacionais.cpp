// Registries of the "Relacionais" menu.
#include "registry/catalogue.h"
#include "registry/catalogue_support.h"

namespace registry::catalogue {

using namespace detail;

namespace {

// A registry that holds only a name, in the required control C1J.
Declaration nameOnly(const char* name, const char* title, const char* table, const char* key,
                     const char* nameColumn, const char* label, const char* searchTitle) {
    // The key uses the three-digit format and is numbered by the MAX statement that registry()
    // builds. Callers such as principalMoveis() change only the numbering mode afterwards.
    Declaration d =
        registry(name, title, table, key, "000", {key, nameColumn, "DIGITADO", "ALTERADO"});
    // The name is the only field, so C1J is both the sole control and the focus for new and edited
    // records.
    d.fields = {text("C1J", nameColumn, label)};
    d.focusNew = d.focusEdit = "C1J";
    // The search title is decoded as UTF-8, because titles such as "Espécie do Bem" carry accented
    // letters.
    searchList(d, nameColumn, {{nameColumn, QString::fromUtf8(searchTitle), ""}});
    return d;
}

} // namespace

const Declaration& grupoBI() {
    // Built straight from nameOnly() on the first call, with nothing changed.
    static const Declaration d =
        nameOnly("GrupoBI", "Grupos de Bens Imóveis", "GRUPOBI", "IDGRUPOBI", "GRUPOBI",
                 "Grupo de Bens Imóveis", "Grupo de Bens Imóveis");
    return d;
}

const Declaration& principalMoveis() {
    static const Declaration d = [] {
        Declaration d =
            nameOnly("PrincipalMoveis", "Principal - Bens Móveis", "PRINCIPALMOVEIS", "IDPRINCIPAL",
                     "PRINCIPAL", "Principal - Bens Móveis", "Principal");
        d.numbering = Numbering::BeforePostOnly; // the key appears only once saved
        return d;
    }();
    return d;
}

const Declaration& grupoBM() {
    static const Declaration d = [] {
        // IDPRINCIPAL links each group to a PrincipalMoveis record, through the C11J/C91J pair and
        // the Alt+1 picker below.
        Declaration d = registry("GrupoBM", "Grupos de Bens Móveis", "GRUPOBM", "IDGRUPOBM", "000",
                                 {"IDGRUPOBM", "GRUPOBM", "DIGITADO", "ALTERADO", "I_ANOS",
                                  "N_RESIDUAL", "N_DEPRECIACAO", "IDPRINCIPAL"});
        // Useful life is a whole number of years (format "0"). The residual and depreciation
        // percentages use two decimals.
        d.fields << text("C1J", "GRUPOBM", "Grupo de Bens Móveis")
                 << formatted("C2", "I_ANOS", "Vida Útil - Anos", "0")
                 << formatted("C3", "N_RESIDUAL", "% Residual", "###,###,##0.00")
                 << formatted("C4", "N_DEPRECIACAO", "% Depreciação", "###,###,##0.00")
                 << lookupPair(kPrincipalMoveis, "C11J", "C91J");
        d.focusNew = d.focusEdit = "C1J";
        // Years and both percentages start at 0, so a group saved without them holds zeros.
        d.defaults = {zero("I_ANOS"), zero("N_RESIDUAL"), zero("N_DEPRECIACAO")};
        addPicker(d, kPrincipalMoveis, "Alt+&1");
        searchList(d, "GRUPOBM", {{"GRUPOBM", "Grupo de Bens Móveis", ""}});
        return d;
    }();
    return d;
}

const Declaration& tiposA() {
    static const Declaration d =
        nameOnly("TiposA", "Tipos de Aquisição de Bens / Modalidades de Tombamento", "TIPOSA",
                 "IDTIPOA", "TIPO", "Tipo de Aquisição / Modalidade de Tombamento",
                 "Tipo de Aquisição / Modalidade de Tombamento");
    return d;
}

const Declaration& tiposL() {
    static const Declaration d = [] {
        Declaration d = registry("TiposL", "Tipos de Lançamentos do Bem", "TIPOSL", "IDTIPOL",
                                 "000", {"IDTIPOL", "TIPO", "TIPO_T", "DIGITADO", "ALTERADO"});
        // The depreciation run lists entry types of kind "1- Depreciação" by name, so this item's
        // text must stay as it is.
        d.fields = {
            text("C1J", "TIPO", "Tipo de Lançamento do Bem"),
            valueList("C10J", "TIPO_T", "Tipo",
                      {"1- Depreciação", "2- Valorização", "3- Avaliação"}),
        };
        d.focusNew = d.focusEdit = "C1J";
        searchList(d, "TIPO", {{"TIPO", "Tipo de Lançamento do Bem", ""}, {"TIPO_T", "Tipo", ""}});
        return d;
    }();
    return d;
}

const Declaration& especies() {
    static const Declaration d = nameOnly("Especies", "Espécie do Bem", "ESPECIES", "I_ESPECIE",
                                          "ESPECIE", "Espécie do Bem", "Espécie do Bem");
    return d;
}

const Declaration& recursos() {
    static const Declaration d = [] {
        // The key format is empty, so the search list's "Código" column shows the code exactly as
        // it is stored.
        Declaration d = registry(
            "Recursos", "Fontes de Recursos", "RECURSOS", "IDRECURSO", "",
            {"IDRECURSO", "RECURSO", "FINALIDADE", "TIPORECURSO", "N1", "DIGITADO", "ALTERADO"});
        // The code is typed; the dataset still requires it, so saving without one fails.
        d.numbering = Numbering::Typed;
        // With the numbering statement cleared, no MAX query supplies a key; the user types it
        // into K1.
        d.numberingSql.clear();
        d.fields = {
            masked("K1", "IDRECURSO", "Código", "####.##.###"),
            text("C1J", "RECURSO", "Recurso"),
            text("C3", "FINALIDADE", "Finalidade"),
            valueList("C10", "TIPORECURSO", "Tipo de Recurso",
                      {"1- Federal", "2- Estadual", "3- Municipal"}),
        };
        // New records open on the code edit, K1. Edited records open on the resource type list,
        // C10, since their code already exists.
        d.focusNew = "K1";
        d.focusEdit = "C10";
        // FINALIDADE defaults to the literal text "FINALIDADE", and TIPORECURSO defaults to the
        // text "3".
        d.defaults = {{"FINALIDADE", [] { return db::Value("FINALIDADE"); }},
                      {"TIPORECURSO", [] { return db::Value("3"); }}};
        searchList(d, "RECURSO", {{"RECURSO", "Recurso", ""}});
        return d;
    }();
    return d;
}

} // namespace registry::catalogue

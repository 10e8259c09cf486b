// Registries of the "Relacionais" menu.
#include "registry/catalogue.h"
#include "registry/catalogue_support.h"

namespace registry::catalogue {

using namespace detail;

namespace {

// A registry that holds only a name, in the required control C1J.
Declaration nameOnly(const char* name, const char* title, const char* table, const char* key,
                     const char* nameColumn, const char* label, const char* searchTitle) {
    const QString k = QString::fromLatin1(key);
    const QString n = QString::fromLatin1(nameColumn);
    const QByteArray search = QStringLiteral("SELECT %1, UPPER(%2) AS %2 FROM %3 ORDER BY %1")
                                  .arg(k, n, QString::fromLatin1(table))
                                  .toLatin1();
    Declaration d = registry(name, title, table, key, "000", {k, n, "DIGITADO", "ALTERADO"},
                             search.constData());
    d.fields = {text("C1J", nameColumn, label)};
    d.focusNew = d.focusEdit = "C1J";
    d.searchColumns = {{k, "Código", "000"}, {n, QString::fromUtf8(searchTitle), ""}};
    return d;
}

} // namespace

const Declaration& grupoBI() {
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
        Declaration d =
            registry("GrupoBM", "Grupos de Bens Móveis", "GRUPOBM", "IDGRUPOBM", "000",
                     {"IDGRUPOBM", "GRUPOBM", "DIGITADO", "ALTERADO", "I_ANOS", "N_RESIDUAL",
                      "N_DEPRECIACAO", "IDPRINCIPAL"},
                     "SELECT IDGRUPOBM, UPPER(GRUPOBM) AS GRUPOBM FROM GRUPOBM ORDER BY IDGRUPOBM");
        d.fields = {
            text("C1J", "GRUPOBM", "Grupo de Bens Móveis"),
            formatted("C2", "I_ANOS", "Vida Útil - Anos", "0"),
            formatted("C3", "N_RESIDUAL", "% Residual", "###,###,##0.00"),
            formatted("C4", "N_DEPRECIACAO", "% Depreciação", "###,###,##0.00"),
            formatted("C11J", "IDPRINCIPAL", "Código", "000"),
            lookupList("C91J", "IDPRINCIPAL", "Principal - Grupo Móveis", "cdsPrincipalMoveis"),
        };
        d.focusNew = d.focusEdit = "C1J";
        d.defaults = {zero("I_ANOS"), zero("N_RESIDUAL"), zero("N_DEPRECIACAO")};
        d.lookups = {lookupOf("cdsPrincipalMoveis", "PRINCIPALMOVEIS", "IDPRINCIPAL", "PRINCIPAL")};
        d.pickers = {picker("Alt+&1", "TFrm_PrincipalMoveis", "IDPRINCIPAL", "cdsPrincipalMoveis")};
        d.searchColumns = {{"IDGRUPOBM", "Código", "000"}, {"GRUPOBM", "Grupo de Bens Móveis", ""}};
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
        Declaration d =
            registry("TiposL", "Tipos de Lançamentos do Bem", "TIPOSL", "IDTIPOL", "000",
                     {"IDTIPOL", "TIPO", "TIPO_T", "DIGITADO", "ALTERADO"},
                     "SELECT IDTIPOL, UPPER(TIPO) AS TIPO, TIPO_T FROM TIPOSL ORDER BY IDTIPOL");
        d.fields = {
            text("C1J", "TIPO", "Tipo de Lançamento do Bem"),
            valueList("C10J", "TIPO_T", "Tipo",
                      {"1- Depreciação", "2- Valorização", "3- Avaliação"}),
        };
        d.focusNew = d.focusEdit = "C1J";
        d.searchColumns = {{"IDTIPOL", "Código", "000"},
                           {"TIPO", "Tipo de Lançamento do Bem", ""},
                           {"TIPO_T", "Tipo", ""}};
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
        Declaration d = registry(
            "Recursos", "Fontes de Recursos", "RECURSOS", "IDRECURSO", "",
            {"IDRECURSO", "RECURSO", "FINALIDADE", "TIPORECURSO", "N1", "DIGITADO", "ALTERADO"},
            "SELECT IDRECURSO, UPPER(RECURSO) AS RECURSO FROM RECURSOS ORDER BY IDRECURSO");
        // The code is typed; the dataset still requires it, so saving without one fails.
        d.numbering = Numbering::Typed;
        d.numberingSql.clear();
        d.fields = {
            masked("K1", "IDRECURSO", "Código", "####.##.###"),
            text("C1J", "RECURSO", "Recurso"),
            text("C3", "FINALIDADE", "Finalidade"),
            valueList("C10", "TIPORECURSO", "Tipo de Recurso",
                      {"1- Federal", "2- Estadual", "3- Municipal"}),
        };
        d.focusNew = "K1";
        d.focusEdit = "C10";
        d.defaults = {{"FINALIDADE", [] { return db::Value("FINALIDADE"); }},
                      {"TIPORECURSO", [] { return db::Value("3"); }}};
        d.searchColumns = {{"IDRECURSO", "Código", ""}, {"RECURSO", "Recurso", ""}};
        return d;
    }();
    return d;
}

} // namespace registry::catalogue

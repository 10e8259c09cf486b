/*
 * Builds the main menu as nested MenuNode values through small helper constructors. Registries
 * pair a screen item with a "Relatórios" submenu that shares its hidden flag. mainMenuTree builds
 * the whole tree once and hands out the same instance. withoutFirstAmpersand strips the
 * accelerator mark for report headers.
 */
#include "app/main_menu.h"

namespace {

using Kind = MenuNode::Kind;
using Special = MenuNode::Special;

// Captions are decoded as UTF-8 because they contain accented text; targets are class names read
// as Latin-1. By default the target is empty and the selector is 0, which leaves the report
// selector unchanged.
MenuNode node(Kind kind, const char* caption, const char* target = "", int selector = 0) {
    MenuNode n;
    n.kind = kind;
    n.caption = QString::fromUtf8(caption);
    n.target = QString::fromLatin1(target);
    n.selector = selector;
    return n;
}

MenuNode menu(const char* caption, std::vector<MenuNode> children, bool hidden = false) {
    MenuNode n = node(Kind::Menu, caption);
    n.children = std::move(children);
    n.hidden = hidden;
    return n;
}

MenuNode screen(const char* caption, const char* target) { return node(Kind::Screen, caption, target); }
MenuNode report(const char* caption, const char* target, int selector = 0) {
    return node(Kind::Report, caption, target, selector);
}
// In cadastro, each hidden separator sits right after a hidden registry.
MenuNode separator(bool hidden = false) {
    MenuNode n = node(Kind::Separator, "");
    n.hidden = hidden;
    return n;
}
MenuNode special(const char* caption, Special what) {
    MenuNode n = node(Kind::Special, caption);
    n.special = what;
    return n;
}
MenuNode reports(std::vector<MenuNode> items, bool hidden = false) {
    return menu("Relatórios", std::move(items), hidden);
}

// A registry's screen item followed by its "Relatórios" submenu.
void registry(std::vector<MenuNode>& into, const char* caption, const char* target,
              std::vector<MenuNode> reportItems, bool hidden = false) {
    // The reports submenu gets the same hidden flag, so hiding a registry also hides its reports.
    MenuNode item = screen(caption, target);
    item.hidden = hidden;
    into.push_back(item);
    into.push_back(reports(std::move(reportItems), hidden));
}

// Grupo de Bens and Autorizações are hidden, together with the separator that follows each of
// them.
std::vector<MenuNode> cadastro() {
    std::vector<MenuNode> m;
    registry(m, "Grupo de Bens", "TFrm_GrupoBens", {report("Relatório do Grupo de Bens", "TFrm_Relatorio11")}, true);
    m.push_back(separator(true));
    registry(m, "Centros de Custos", "TFrm_CentrosCustos", {report("Relatório dos Centros de Custos", "TFrm_Relatorio12")});
    m.push_back(separator());
    registry(m, "Responsáveis", "TFrm_Responsaveis", {report("Relatório dos Responsáveis", "TFrm_Relatorio13")});
    m.push_back(separator(true));
    registry(m, "Autorizações", "TFrm_Autorizacoes", {report("Relatório das Autorizações", "TFrm_Relatorio27")}, true);
    m.push_back(separator());
    registry(m, "Fornecedores / Vendedores", "TFrm_Fornecedores", {report("Relatório dos Fornecedores / Vendedores", "TFrm_Relatorio14")});
    m.push_back(separator());
    registry(m, "Seguradoras", "TFrm_Seguradoras", {report("Relatório das Seguradoras", "TFrm_Relatorio15")});
    m.push_back(separator());
    registry(m, "Apólices", "TFrm_Apolices", {report("Relatório das Apólices", "TFrm_Relatorio16")});
    m.push_back(separator());
    registry(m, "Unidades Orçamentárias", "TFrm_Unidades", {report("Relatório das Unidades Orçamentárias", "TFrm_Relatorio17")});
    m.push_back(separator());
    registry(m, "Departamentos", "TFrm_Departamentos", {report("Relatório dos Departamentos", "TFrm_Relatorio18")});
    return m;
}

std::vector<MenuNode> relacionais() {
    std::vector<MenuNode> m;
    registry(m, "Grupos de Bens Imóveis", "TFrm_GrupoBI", {report("Relatório dos Grupos de Bens Imóveis", "TFrm_Relatorio19")});
    m.push_back(separator());
    registry(m, "Principal - Bens Móveis", "TFrm_PrincipalMoveis", {report("Relatório - Principal Bens Móveis", "TFrm_Relatorio30")});
    m.push_back(separator());
    registry(m, "Grupos de Bens Móveis", "TFrm_GrupoBM", {report("Relatório dos Grupos de Bens Móveis", "TFrm_Relatorio20")});
    m.push_back(separator());
    registry(m, "Tipos de Aquisição de Bens / Modalidades de Tombamento", "TFrm_TiposA",
             {report("Relatório dos Tipos de Aquisição de Bens / Modalidades de Tombamento", "TFrm_Relatorio21")});
    m.push_back(separator());
    registry(m, "Tipos de Lançamentos do Bem", "TFrm_TiposL", {report("Relatório dos Tipos de Lançamentos do Bem", "TFrm_Relatorio22")});
    m.push_back(separator());
    registry(m, "Espécie do Bem", "TFrm_Especies", {report("Relatório da Espécie do Bem", "TFrm_Relatorio31")});
    m.push_back(separator());
    registry(m, "Fontes de Recursos", "TFrm_Recursos", {report("Relatório das Fontes de Recursos", "TFrm_Relatorio25")});
    m.push_back(separator());
    // Both reports share one submenu. Only the second sets a selector, 1, for its filter dialog.
    registry(m, "Autorizações das Transferências", "TFrm_Autorizacoes_Transf",
             {report("Relatório das Autorizações das Transferências", "TFrm_Relatorio48"),
              report("Relatório das Autorizações das Transferências por Autorização", "TFrm_PorAutorizacao_Transf", 1)});
    return m;
}

// Both asset menus use the same filter classes, and the selector tells them apart. For example,
// TFrm_PorTipoA gets 1 here and 2 under Bens Móveis. Classes used by only one menu, such as
// TFrm_PorGrupoBI, keep 1.
std::vector<MenuNode> bensImoveis() {
    return {screen("Bens Imóveis", "TFrm_BensImoveis"),
            reports({report("Relatório dos Bens Imóveis", "TFrm_Relatorio23"),
                     report("Relatório dos Bens Imóveis sem Tombamento", "TFrm_Relatorio43"),
                     report("Relatório dos Bens Imóveis por Grupo de Bens Imóveis", "TFrm_PorGrupoBI", 1),
                     report("Relatório dos Bens Imóveis por Tipo de Aquisição de Bens / Modalidade de Tombamento", "TFrm_PorTipoA", 1),
                     report("Relatório dos Bens Imóveis por Fornecedor / Vendedor", "TFrm_PorFornecedor", 1),
                     report("Relatório dos Bens Imóveis por Espécie do Bem", "TFrm_PorEspecie", 1),
                     report("Relatório dos Bens Imóveis por Fonte de Recurso", "TFrm_PorRecurso", 1),
                     separator(),
                     report("Relatório dos Bens Imóveis por Departamento", "TFrm_PorDepartamento", 1),
                     report("Histórico dos Departamentos do Bem Imóvel", "TFrm_PorBemImovel", 1),
                     report("Relatório dos Bens Imóveis por Unidade Orçamentária", "TFrm_PorUnidade", 1),
                     separator(),
                     report("Relatório dos Bens Imóveis Servíveis", "TFrm_Relatorio231"),
                     report("Relatório dos Bens Imóveis Inservíveis", "TFrm_Relatorio232")})};
}

std::vector<MenuNode> bensMoveis() {
    return {screen("Bens Móveis", "TFrm_BensMoveis"),
            reports({report("Relatório dos Bens Móveis", "TFrm_Relatorio24"),
                     report("Relatório dos Bens Móveis sem Tombamento", "TFrm_Relatorio42"),
                     report("Relatório dos Bens Móveis por Grupo de Bens Móveis", "TFrm_PorGrupoBM", 1),
                     report("Relatório dos Bens Móveis por Tipo de Aquisição de Bens / Modalidade de Tombamento", "TFrm_PorTipoA", 2),
                     report("Relatório dos Bens Móveis por Fornecedor / Vendedor", "TFrm_PorFornecedor", 2),
                     report("Relatório dos Bens Móveis por Espécie do Bem", "TFrm_PorEspecie", 2),
                     report("Relatório dos Bens Móveis por Fonte de Recurso", "TFrm_PorRecurso", 2),
                     separator(),
                     report("Relatório dos Bens Móveis por Departamento", "TFrm_PorDepartamento", 2),
                     report("Histórico dos Departamentos do Bem Móvel", "TFrm_PorBemMovel", 1),
                     report("Relatório dos Bens Móveis por Unidade Orçamentária", "TFrm_PorUnidade", 2),
                     separator(),
                     report("Relatório dos Bens Móveis Servíveis", "TFrm_Relatorio241"),
                     report("Relatório dos Bens Móveis Inservíveis", "TFrm_Relatorio242")})};
}

// The Apoio menu is hidden as a whole. Sair is a top-level Special node, not a menu.
std::vector<MenuNode> buildTree() {
    return {
        menu("Cadastro", cadastro()),
        menu("Relacionais", relacionais()),
        menu("Bens Imóveis", bensImoveis()),
        menu("Bens Móveis", bensMoveis()),
        menu("Usuários", {special("Usuários", Special::Users),
                          reports({report("Relatório dos Usuários", "TFrm_Relatorio9")})}),
        menu("Procedimentos", {special("Atualizar Banco de Dados", Special::Upgrade),
                               special("Atualizar Banco de Dados II", Special::Upgrade2),
                               separator(),
                               screen("Depreciação Mensal", "TFrm_DepreciacaoMensal"),
                               report("Relatório da Depreciação Mensal", "TFrm_Relatorio60")}),
        menu("Apoio", {menu("Quillon - Procedimentos",
                            {special("Limpa Banco de Dados", Special::Cleanup)})},
             true),
        menu("Ajuda", {special("Informações on-line", Special::OnlineInfo)}),
        special("Sair", Special::Exit),
    };
}

} // namespace

const std::vector<MenuNode>& mainMenuTree() {
    // The static local is built on the first call; C++ makes that initialisation thread-safe. The
    // returned reference stays valid until the program ends.
    static const std::vector<MenuNode> tree = buildTree();
    return tree;
}

QString withoutFirstAmpersand(const QString& caption) {
    QString text = caption;
    // Only the first '&' is removed. "&Relatório" becomes "Relatório", "A && B" becomes "A & B",
    // and a caption without '&' is returned unchanged.
    const int at = text.indexOf(QLatin1Char('&'));
    if (at >= 0) text.remove(at, 1);
    return text;
}

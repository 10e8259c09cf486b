// The per-asset sub-records: value entries, classification history, components and
// department history.
#include "assets/asset_catalogue.h"
#include "core/commands.h"
#include "core/session.h"
#include "registry/catalogue_support.h"
#include "registry/registry_module.h"
#include "registry/registry_screen.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace assets::catalogue {

using namespace registry;
using namespace registry::catalogue::detail;

namespace {

// Display formats shared by the declarations below: six-digit zero-padded record numbers, money
// with thousands separators and two decimals, and a day/month/year date mask.
const char* const kRowNumber = "000000";
const char* const kMoney = "###,###,##0.00";
const char* const kDate = "##/##/####";

// Which asset table a sub-record belongs to.
struct AssetKind {
    const char* key;        // IDBEMM / IDBEMI
    const char* table;      // BENSMOVEIS / BENSIMOVEIS
    const char* groupKey;   // IDGRUPOBM / IDGRUPOBI
    const char* groupTable; // GRUPOBM / GRUPOBI
    const char* groupLabel; // "Grupo de Bens Móveis"
    const char* keyLabel;   // "ID Bem Móvel"
    // Selects the movable variant of each table name, and in classification whether I_VIDAUTIL is
    // selected, edited and listed.
    bool movable;
};

// Both kinds feed the department, value-entry and classification declarations; components are
// declared for kMovable only.
constexpr AssetKind kMovable{
    "IDBEMM", "BENSMOVEIS", "IDGRUPOBM", "GRUPOBM", "Grupo de Bens Móveis", "ID Bem Móvel", true};
constexpr AssetKind kProperty{"IDBEMI",  "BENSIMOVEIS",           "IDGRUPOBI",
                              "GRUPOBI", "Grupo de Bens Imóveis", "ID Bem Imóvel",
                              false};

// formatted with an empty default format, so header fields without one can leave it out.
FieldDecl shown(const char* control, const char* column, const char* label,
                const char* format = "") {
    return formatted(control, column, label, format);
}

// The screen, data module, table, per-asset number and the statement that numbers it.
Declaration subRecord(const char* screen, const char* module, const char* title, const char* table,
                      const char* number, const AssetKind& kind) {
    Declaration d;
    d.screenClass = QString::fromLatin1(screen);
    d.moduleClass = QString::fromLatin1(module);
    d.title = QString::fromUtf8(title);
    d.table = QString::fromLatin1(table);
    d.keyColumn = QString::fromLatin1(number);
    d.keyFormat = QString::fromLatin1(kRowNumber);
    // The statement stops at "=", so the asset key has to be appended before it runs. Example for
    // movable value entries: SELECT COALESCE(MAX(REGISTRO),'0') FROM LANCAMENTOSBM WHERE IDBEMM= ;
    // for an asset with no rows yet it yields '0'.
    d.numberingSql = QStringLiteral("SELECT COALESCE(MAX(%1),'0') FROM %2 WHERE %3=")
                         .arg(d.keyColumn, d.table, QString::fromLatin1(kind.key));
    SubRecordDecl sub;
    // Every row of the sub-record table is tied to its asset through this column.
    sub.parentColumn = QString::fromLatin1(kind.key);
    d.subRecord = sub;
    return d;
}

// Description, group, acquisition type and supplier of the asset, above the edited row.
void assetHeader(Declaration& d, const AssetKind& k) {
    // Also ends in "=" and needs the asset key appended. The LEFT JOINs keep the asset when its
    // group, acquisition type or supplier is missing; only those names come back null.
    d.subRecord->headerSql =
        QStringLiteral("SELECT X.BEM,X.%1,X.IDTIPOA,X.IDFORNECEDOR,XX.%2,XXX.TIPO,XXXX.FORNECEDOR "
                       "FROM %3 X LEFT JOIN %2 XX ON X.%1 = XX.%1 LEFT JOIN TIPOSA XXX ON "
                       "X.IDTIPOA = XXX.IDTIPOA LEFT JOIN FORNECEDORES XXXX ON X.IDFORNECEDOR "
                       "= XXXX.IDFORNECEDOR WHERE X.%4=")
            .arg(QString::fromLatin1(k.groupKey), QString::fromLatin1(k.groupTable),
                 QString::fromLatin1(k.table), QString::fromLatin1(k.key));
    // Lists the seven selected columns in SELECT order. The group name is read from a column named
    // like the group table (XX.GRUPOBM for movables), so this list and the statement must change
    // together.
    d.subRecord->headerColumns = {"BEM",          QString::fromLatin1(k.groupKey),   "IDTIPOA",
                                  "IDFORNECEDOR", QString::fromLatin1(k.groupTable), "TIPO",
                                  "FORNECEDOR"};
    // The header shows codes padded to three or six digits next to the names read through the
    // joins.
    d.fields << shown("DDDDD", k.key, k.keyLabel, "000000") << shown("DBEditBem", "BEM", "Bem")
             << shown("DBEditGrupo", k.groupKey, "Cód.Grupo", "000")
             << shown("DBEditNomeGrupo", k.groupTable, k.groupLabel)
             << shown("DBEditTipo", "IDTIPOA", "Cód.Tipo", "000")
             << shown("DBEditNomeTipo", "TIPO", "Tipo de Aquisição")
             << shown("DBEditFornecedor", "IDFORNECEDOR", "Cód.Fornecedor", "000000")
             << shown("DBEditNomeFornecedor", "FORNECEDOR", "Fornecedor");
}

// The columns the asset header reads through the joins of the list statement.
QString headerJoins(const AssetKind& k) {
    // Assumes the sub-record table is aliased A and takes aliases B to E, which is why
    // valueEntries joins its own look-up as F. Example for movables: LEFT JOIN BENSMOVEIS B ON
    // A.IDBEMM = B.IDBEMM LEFT JOIN GRUPOBM C ON B.IDGRUPOBM = C.IDGRUPOBM, then the type and
    // supplier joins.
    return QStringLiteral("LEFT JOIN %1 B ON A.%2 = B.%2 LEFT JOIN %3 C ON B.%4 = C.%4 "
                          "LEFT JOIN TIPOSA D ON B.IDTIPOA = D.IDTIPOA "
                          "LEFT JOIN FORNECEDORES E ON B.IDFORNECEDOR = E.IDFORNECEDOR")
        .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.key),
             QString::fromLatin1(k.groupTable), QString::fromLatin1(k.groupKey));
}

QString headerColumns(const AssetKind& k) {
    // Yields BEM, the group key, IDTIPOA, IDFORNECEDOR, the group name, TIPO and FORNECEDOR: the
    // same seven names as the header columns set in assetHeader.
    return QStringLiteral("B.BEM, B.%1, B.IDTIPOA, B.IDFORNECEDOR, C.%2, D.TIPO, E.FORNECEDOR")
        .arg(QString::fromLatin1(k.groupKey), QString::fromLatin1(k.groupTable));
}

DefaultValue today(const char* column) {
    // The date is read inside the lambda each time the default is applied. The declarations are
    // built once and kept, so a date captured at build time would stay fixed.
    return {QString::fromLatin1(column), [] { return db::Value(QDate::currentDate()); }};
}

Declaration valueEntries(const char* screen, const char* module, const AssetKind& k) {
    Declaration d = subRecord(screen, module, "Lançamentos",
                              k.movable ? "LANCAMENTOSBM" : "LANCAMENTOSBI", "REGISTRO", k);
    // The entry type's name is selected as TIPOL because TIPO is already taken by the acquisition
    // type from the header joins.
    d.editSql = QStringLiteral("SELECT A.%1, A.REGISTRO, A.IDTIPOL, A.D_DATA, A.N_VALOR, "
                               "A.DIGITADO, A.ALTERADO, %2, F.TIPO AS TIPOL FROM %3 A %4 "
                               "LEFT JOIN TIPOSL F ON A.IDTIPOL = F.IDTIPOL WHERE A.%1=:UM "
                               "ORDER BY A.REGISTRO")
                    .arg(QString::fromLatin1(k.key), headerColumns(k), d.table, headerJoins(k));
    assetHeader(d, k);
    const Related tiposL{"TFrm_TiposL",
                         "cdsTiposL",
                         "TIPOSL",
                         "IDTIPOL",
                         "TIPO",
                         "000",
                         "Tipo de Lançamento do Bem"};
    d.fields << formatted("K3", "REGISTRO", "Registro", kRowNumber)
             << lookupPair(tiposL, "C2J", "C91J")
             << masked("C11", "D_DATA", "Data de Emissão", kDate)
             << formatted("C100", "N_VALOR", "Valor", kMoney);
    addPicker(d, tiposL, "Alt+&1");
    // A new entry starts dated today with a zero value.
    d.defaults = {today("D_DATA"), zero("N_VALOR")};
    // A new row starts on its record number; an existing row opens on the entry type code.
    d.focusNew = "K3";
    d.focusEdit = "C2J";
    d.subRecord->gridColumns = {{"IDTIPOL", "Cód. Tipo", "000"},
                                {"TIPOL", "Tipo de Lançamento do Bem", ""},
                                {"D_DATA", "Data", ""},
                                {"N_VALOR", "Valor", kMoney}};
    // The grid names the type of a new or changed entry at once.
    d.hooks.fieldChanged = [](RegistryModule& m, const QString& field) {
        // Only a change of the entry type code is handled. The name is looked up in the cdsTiposL
        // look-up dataset and written to TIPOL. When the code is null, the dataset is missing or
        // no type has that code, TIPOL is cleared, so a code typed in error leaves no stale name
        // on screen.
        if (field != QLatin1String("IDTIPOL")) return;
        db::Dataset* types = m.lookup(QStringLiteral("cdsTiposL"));
        const db::Value type = m.dados().value(field);
        const bool found = types && !type.isNull() && types->locate(field, type);
        m.dados().setValue(QStringLiteral("TIPOL"),
                           found ? types->value(QStringLiteral("TIPO")) : db::Value());
    };
    return d;
}

Declaration classification(const char* screen, const char* module, const AssetKind& k) {
    const bool movable = k.movable;
    Declaration d = subRecord(screen, module, "Histórico de Avaliação",
                              movable ? "CLASSIFICACAO_BM" : "CLASSIFICACAO_BI", "I_REGISTRO", k);
    // For movables, %2 inserts "A.I_VIDAUTIL, " before the history column. For property it is
    // empty, so the statement reads "A.ESTADO_BEM, A.B_HISTORICO".
    d.editSql =
        QStringLiteral("SELECT A.%1, A.I_REGISTRO, A.D_DATA, A.CLASSIFICACAO, "
                       "A.ESTADO_BEM, %2A.B_HISTORICO, A.DIGITADO, A.ALTERADO, B.BEM "
                       "FROM %3 A LEFT JOIN %4 B ON A.%1 = B.%1 WHERE A.%1=:UM "
                       "ORDER BY A.I_REGISTRO")
            .arg(QString::fromLatin1(k.key), movable ? QStringLiteral("A.I_VIDAUTIL, ") : QString(),
                 d.table, QString::fromLatin1(k.table));
    // Only the asset's description is shown above a classification row; this statement too needs
    // the asset key appended after "=".
    d.subRecord->headerSql = QStringLiteral("SELECT X.BEM  FROM %1 X WHERE X.%2=")
                                 .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.key));
    d.subRecord->headerColumns = {"BEM"};
    d.subRecord->reloadAfterChange = true;
    d.fields << shown("DDDDD", k.key, "Cód. Bem", "000000") << shown("DBEditBem", "BEM", "Bem")
             << formatted("K3", "I_REGISTRO", "Registro", kRowNumber)
             << masked("C10J", "D_DATA", "Data", kDate)
             << valueList("C199", "CLASSIFICACAO", "Classificação", classificationItems())
             << valueList("C80", "ESTADO_BEM", "Estado de Conservação do Bem", conservationItems());
    // The planned-life field sits between the conservation state and the memo, and its grid column
    // between the record number and the date; both exist only for movables.
    if (movable) d.fields << formatted("C120", "I_VIDAUTIL", "Vida Útil Prevista", "0");
    d.fields << memo("C100J", "B_HISTORICO", "Histórico");
    d.defaults = {today("D_DATA")};
    d.focusNew = "K3";
    d.focusEdit = "C10J";
    d.subRecord->gridColumns = {{"I_REGISTRO", "Registro", kRowNumber}};
    if (movable) d.subRecord->gridColumns.append({"I_VIDAUTIL", "Vida Útil Prevista", ""});
    d.subRecord->gridColumns.append({"D_DATA", "Data", ""});
    return d;
}

// "Alt+&2" beside the authorization number: the authorization look-up list, opened through
// the command table, leaves its choice in the session's look-up result.
void addAuthorizationChoice(RegistryScreen& screen) {
    // Every horizontal layout of the screen is searched, and the button is inserted right after
    // the OI1 control in the layout that holds it.
    QWidget* number = screen.control(QStringLiteral("OI1"));
    auto* choose = new QPushButton(QStringLiteral("Alt+&2"));
    choose->setObjectName(QStringLiteral("Botao_Alt2"));
    choose->setAutoDefault(false);
    // The button is enabled only where the look-up list is part of the build.
    choose->setEnabled(bool(findCommand(QStringLiteral("TFrm_PesquisaAutorizacao_Transf"))));
    for (QHBoxLayout* box : screen.findChildren<QHBoxLayout*>()) {
        const int at = box->indexOf(number);
        if (at >= 0) box->insertWidget(at + 1, choose);
    }
    // The screen is the connection's context, so the lambda, which captures the screen by
    // reference, is disconnected once the screen is destroyed.
    QObject::connect(choose, &QPushButton::clicked, &screen, [&screen] {
        const Command lookupList = findCommand(QStringLiteral("TFrm_PesquisaAutorizacao_Transf"));
        if (!lookupList) return;
        // The session's look-up result is cleared before the list opens, so a code left by an
        // earlier look-up is never taken as this choice.
        session().lookup = {};
        lookupList();
        const QString chosen = session().lookup.code;
        db::Dataset& d = screen.dados();
        // The code is written only when something was chosen and the row is being edited. A code
        // that is not a number becomes 0 through toLongLong.
        if (!chosen.isEmpty() && d.isEditing())
            d.setValue(QStringLiteral("I_AUTORIZACAO"), chosen.toLongLong());
    });
}

Declaration departmentHistory(const char* screen, const char* module, const AssetKind& k) {
    // Department history lives in DEPBM_IDA for movables and DEPBI_IDA for property, numbered by
    // I_REGISTRO per asset.
    Declaration d = subRecord(screen, module, "Departamentos",
                              k.movable ? "DEPBM_IDA" : "DEPBI_IDA", "I_REGISTRO", k);
    d.editSql = QStringLiteral("SELECT A.%1, A.I_REGISTRO, A.D_DATA, A.IDDEPARTAMENTO, "
                               "A.I_AUTORIZACAO, A.DIGITADO, A.ALTERADO, B.BEM, C.DEPARTAMENTO "
                               "FROM %2 A LEFT JOIN %3 B ON A.%1 = B.%1 LEFT JOIN DEPARTAMENTOS "
                               "C ON A.IDDEPARTAMENTO = C.IDDEPARTAMENTO WHERE A.%1=:UM "
                               "ORDER BY A.I_REGISTRO")
                    .arg(QString::fromLatin1(k.key), d.table, QString::fromLatin1(k.table));
    d.subRecord->headerSql = QStringLiteral("SELECT X.BEM  FROM %1 X WHERE X.%2=")
                                 .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.key));
    d.subRecord->headerColumns = {"BEM"};
    d.subRecord->reloadAfterChange = true;
    const Related departamentos{"TFrm_Departamentos", "cdsDepartamentos", "DEPARTAMENTOS",
                                "IDDEPARTAMENTO",     "DEPARTAMENTO",     "000",
                                "Departamento"};
    d.fields << shown("DDDDD", k.key, "Cód. Bem", "000000") << shown("DBEditBem", "BEM", "Bem")
             << formatted("K3", "I_REGISTRO", "Registro", kRowNumber)
             << masked("C10J", "D_DATA", "Data", kDate) << lookupPair(departamentos, "C13J", "C93J")
             << shown("OI1", "I_AUTORIZACAO", "Autorização", kRowNumber);
    addPicker(d, departamentos, "Alt+&1");
    d.defaults = {today("D_DATA")};
    d.focusNew = "K3";
    d.focusEdit = "C10J";
    d.subRecord->gridColumns = {{"I_REGISTRO", "Registro", kRowNumber},
                                {"IDDEPARTAMENTO", "Cód. Departamento", "000"},
                                {"DEPARTAMENTO", "Departamento", ""},
                                {"D_DATA", "Data", ""}};
    d.hooks.build = addAuthorizationChoice;
    return d;
}

} // namespace

// Each accessor builds its declaration on first call in a function-local static, which C++
// initialises once even under concurrent calls, and returns that same object afterwards.
const Declaration& depBM() {
    static const Declaration d = departmentHistory("TFrm_DepBM_Ida", "TdmDepBM_Ida", kMovable);
    return d;
}

const Declaration& depBI() {
    static const Declaration d = departmentHistory("TFrm_DepBI_Ida", "TdmDepBI_Ida", kProperty);
    return d;
}

const Declaration& lancamentosBM() {
    static const Declaration d = [] {
        Declaration d = valueEntries("TFrm_LancamentosBM", "TdmLancamentosBM", kMovable);
        // Only movable value entries carry this deletion-refused message; the property declaration
        // keeps the default.
        d.deleteRefused = QStringLiteral("Atenção, exclusão cancelada!! ");
        return d;
    }();
    return d;
}

const Declaration& lancamentosBI() {
    static const Declaration d = valueEntries("TFrm_LancamentosBI", "TdmLancamentosBI", kProperty);
    return d;
}

const Declaration& classificacaoBM() {
    static const Declaration d =
        classification("TFrm_Classificacao_BM", "TdmClassificacao_BM", kMovable);
    return d;
}

const Declaration& classificacaoBI() {
    static const Declaration d =
        classification("TFrm_Classificacao_BI", "TdmClassificacao_BI", kProperty);
    return d;
}

const Declaration& componentesBM() {
    // Components exist for movable assets only, so the statement below names IDBEMM and
    // COMPONENTESBM directly instead of going through AssetKind.
    static const Declaration d = [] {
        Declaration d = subRecord("TFrm_ComponentesBM", "TdmComponentesBM", "Componentes",
                                  "COMPONENTESBM", "REGISTRO", kMovable);
        d.editSql = QStringLiteral("SELECT A.IDBEMM, A.REGISTRO, A.DESCRICAO, A.D_AQUISICAO, "
                                   "A.D_GARANTIA, A.DIGITADO, A.ALTERADO, %1 FROM COMPONENTESBM "
                                   "A %2 WHERE A.IDBEMM=:UM ORDER BY A.REGISTRO")
                        .arg(headerColumns(kMovable), headerJoins(kMovable));
        assetHeader(d, kMovable);
        // The header fields come first from assetHeader; the component's own fields follow.
        d.fields << formatted("K3", "REGISTRO", "Registro", kRowNumber)
                 << text("C10J", "DESCRICAO", "Descrição")
                 << masked("C11", "D_AQUISICAO", "Aquisição", kDate)
                 << masked("C100", "D_GARANTIA", "Garantia", kDate);
        d.focusNew = "K3";
        d.focusEdit = "C10J";
        d.subRecord->gridColumns = {{"REGISTRO", "Registro", kRowNumber},
                                    {"DESCRICAO", "Descrição", ""},
                                    {"D_AQUISICAO", "Aquisição", ""},
                                    {"D_GARANTIA", "Garantia", ""}};
        return d;
    }();
    return d;
}

} // namespace assets::catalogue

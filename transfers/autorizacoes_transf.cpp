/*
 * Declares the transfer-authorization registry and its screen. build() starts from the common
 * registry() declaration for AUTORIZACOES_TRANSF and adds a date, three reference groups through
 * addReference, a memo, the required-field order, a default date and the search query with its
 * columns. autorizacoesTransf builds that declaration once and hands the same instance to every
 * screen. registerTransferCommands pairs a screen factory with a menu command under one name. The
 * screen adds a context menu whose two actions call printTerm, which checks the dataset before
 * passing the authorization number to transfers::runTerm.
 */
#include "transfers/autorizacoes_transf.h"

#include "core/commands.h"
#include "core/messages.h"
#include "registry/catalogue_support.h"
#include "registry/registry_commands.h"
#include "registry/screen_factory.h"

#include <QDate>
#include <QMenu>

namespace transfers {

using namespace registry;
using namespace registry::catalogue::detail;

namespace {

// The screen factory and the menu command are both registered under this name, so opening the
// command finds the factory.
const QString kScreen = QStringLiteral("TFrm_Autorizacoes_Transf");

// One look-up pair of a department or responsible reference: the code edit, the list of
// names (its own look-up dataset) and the picker button that opens the related registry.
struct Reference {
    // codeControl and listControl both bind the same column, so typing a code and choosing a name
    // from the list write the same AUTORIZACOES_TRANSF value.
    const char* codeControl;
    const char* listControl;
    const char* column; // of AUTORIZACOES_TRANSF
    const char* label;  // of the list
    const char* lookup;
    const char* screen;
    const char* table;
    const char* key; // of the related table
    const char* nameColumn;
    const char* codeFormat;
    const char* caption; // of the picker
};

// kSaida and kEntrada both read DEPARTAMENTOS but use different lookup names, so each list gets
// its own look-up dataset.
const Reference kSaida{"C13J",
                       "C93J",
                       "IDDEPARTAMENTO_DE",
                       "Departamento - Saída",
                       "cdsDepartamentos_DE",
                       "TFrm_Departamentos",
                       "DEPARTAMENTOS",
                       "IDDEPARTAMENTO",
                       "DEPARTAMENTO",
                       "000",
                       "Alt+&1"};
const Reference kEntrada{"C14J",
                         "C94J",
                         "IDDEPARTAMENTO_PARA",
                         "Departamento - Entrada",
                         "cdsDepartamentos_PARA",
                         "TFrm_Departamentos",
                         "DEPARTAMENTOS",
                         "IDDEPARTAMENTO",
                         "DEPARTAMENTO",
                         "000",
                         "Alt+&2"};
// Responsible codes use a six-digit format, against three digits for departments, as the search
// columns do.
const Reference kResponsavel{"C11J",
                             "C91J",
                             "IDRESPONSAVEL",
                             "Responsável",
                             "cdsResponsaveis",
                             "TFrm_Responsaveis",
                             "RESPONSAVEIS",
                             "IDRESPONSAVEL",
                             "RESPONSAVEL",
                             "000000",
                             "Alt+&3"};

// Appends, in this order, the formatted code field, the look-up list on the same column, a
// LookupDecl and a picker. For kSaida the look-up SQL becomes "SELECT A.IDDEPARTAMENTO,
// A.DEPARTAMENTO FROM DEPARTAMENTOS A".
void addReference(Declaration& d, const Reference& r) {
    d.fields << formatted(r.codeControl, r.column, "Código", r.codeFormat);
    FieldDecl list;
    list.control = QString::fromLatin1(r.listControl);
    list.column = QString::fromLatin1(r.column);
    list.label = QString::fromUtf8(r.label);
    list.kind = ControlKind::Lookup;
    list.lookup = QString::fromLatin1(r.lookup);
    d.fields << list;

    LookupDecl l;
    // The look-up is found by this name, which the list field and the picker both carry.
    l.name = list.lookup;
    l.keyField = QString::fromLatin1(r.key);
    l.nameField = QString::fromLatin1(r.nameColumn);
    l.sql = QStringLiteral("SELECT A.%1, A.%2 FROM %3 A")
                .arg(l.keyField, l.nameField, QString::fromLatin1(r.table));
    d.lookups << l;
    d.pickers << PickerDecl{
        QString::fromLatin1(r.caption), QString::fromLatin1(r.screen), list.column, l.name, {}};
}

Declaration build() {
    // Fields are appended after this base in screen order: date, exit department, entry
    // department, responsible, history.
    Declaration d = registry::catalogue::detail::registry(
        "Autorizacoes_Transf", "Autorizações das Transferências", "AUTORIZACOES_TRANSF",
        "I_AUTORIZACAO", "000000",
        {"I_AUTORIZACAO", "IDDEPARTAMENTO_DE", "IDDEPARTAMENTO_PARA", "IDRESPONSAVEL", "D_DATA",
         "B_HISTORICO", "DIGITADO", "ALTERADO"});
    d.keyLabel = QStringLiteral("Autorização");
    d.fields << masked("C10J", "D_DATA", "Data", "##/##/####");
    addReference(d, kSaida);
    addReference(d, kEntrada);
    addReference(d, kResponsavel);
    d.fields << memo("C100J", "B_HISTORICO", "Histórico");
    // The responsible person is examined before the departments.
    d.requiredOrder = {"C11J", "C91J", "C13J", "C93J", "C14J", "C94J"};
    // New and edited records both start on the date edit.
    d.focusNew = d.focusEdit = "C10J";
    // A lambda, so the current date is taken each time a record is started, not once when the
    // static declaration is built.
    d.defaults = {{"D_DATA", [] { return db::Value(QDate::currentDate()); }}};

    // LEFT JOINs keep authorizations whose department or responsible row is missing, with null
    // names. The aliases DEPARTAMENTO_SAIDA and DEPARTAMENTO_ENTRADA separate the two joins of
    // DEPARTAMENTOS, which would otherwise give the same column name.
    d.searchSql = QStringLiteral(
        "SELECT A.I_AUTORIZACAO, A.D_DATA, A.IDDEPARTAMENTO_DE, A.IDDEPARTAMENTO_PARA, "
        "A.IDRESPONSAVEL, B.DEPARTAMENTO AS DEPARTAMENTO_SAIDA, C.DEPARTAMENTO AS "
        "DEPARTAMENTO_ENTRADA, D.RESPONSAVEL FROM AUTORIZACOES_TRANSF A LEFT JOIN DEPARTAMENTOS "
        "B ON A.IDDEPARTAMENTO_DE = B.IDDEPARTAMENTO LEFT JOIN DEPARTAMENTOS C ON "
        "A.IDDEPARTAMENTO_PARA = C.IDDEPARTAMENTO LEFT JOIN RESPONSAVEIS D ON A.IDRESPONSAVEL = "
        "D.IDRESPONSAVEL ORDER BY A.I_AUTORIZACAO");
    // The code columns read from the left, like the names beside them.
    const Qt::Alignment left = Qt::AlignLeft;
    // Every field name here must match a column or alias of searchSql.
    d.searchColumns = {
        {"I_AUTORIZACAO", "Autorização", "000000"},
        {"D_DATA", "Data", ""},
        {"IDDEPARTAMENTO_DE", "Cód. Dep. Saída", "000", left},
        {"DEPARTAMENTO_SAIDA", "Departamento - Saída", ""},
        {"IDDEPARTAMENTO_PARA", "Cód. Dep. Entrada", "000", left},
        {"DEPARTAMENTO_ENTRADA", "Departamento - Entrada", ""},
        {"IDRESPONSAVEL", "Cód. Responsável", "000000", left},
        {"RESPONSAVEL", "Responsável", ""},
    };
    return d;
}

} // namespace

const Declaration& autorizacoesTransf() {
    // The function-local static is built on the first call, and later calls return the same
    // object.
    static const Declaration d = build();
    return d;
}

void registerTransferCommands() {
    // The factory lets pickers on other screens open this registry by kScreen.
    registry::registerScreen(kScreen, [](QWidget* parent) -> RegistryScreen* {
        return new TFrm_Autorizacoes_Transf(parent);
    });
    registerCommand(kScreen, [] { openRegistryScreen(kScreen); });
}

} // namespace transfers

TFrm_Autorizacoes_Transf::TFrm_Autorizacoes_Transf(QWidget* parent)
    : RegistryScreen(transfers::autorizacoesTransf(), parent), m_menu(new QMenu(this)) {
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    const QString caption =
        QStringLiteral("Termo de Transferência de Bens Patrimoniais entre Unidades - %1");
    // Captions repeat termTitle's texts. Each action passes the matching kind to printTerm.
    m_menu->addAction(caption.arg(QStringLiteral("Móveis")), this,
                      [this] { printTerm(transfers::TermKind::Moveis); });
    m_menu->addAction(caption.arg(QStringLiteral("Imóveis")), this,
                      [this] { printTerm(transfers::TermKind::Imoveis); });
    // With this policy Qt emits customContextMenuRequested with a widget-local point, which
    // mapToGlobal converts before the popup.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(mapToGlobal(at)); });
}

void TFrm_Autorizacoes_Transf::printTerm(transfers::TermKind kind) {
    // The term is read from the database by number, so typing not yet saved would not appear in
    // it.
    if (dados().isEditing()) {
        showMessage(QStringLiteral("Atenção, primeiro conclua a digitação."),
                    MessageService::Icon::Warning);
        return;
    }
    // An empty dataset gives a null value, so one check covers both no row and a row without a
    // key.
    const db::Value number = dados().isEmpty() ? db::Value() : dados().value("I_AUTORIZACAO");
    if (number.isNull()) {
        showMessage(QStringLiteral("Atenção, não há autorização da transferência na tela para "
                                   "imprimir o termo."),
                    MessageService::Icon::Warning);
        return;
    }
    // runTerm receives the key as text and pads it back to six digits in its messages.
    transfers::runTerm(kind, number.toText());
}

/*
 * A registry's record screen, a dialog built from a Declaration over a RegistryModule whose record
 * dataset (dados) every control binds to. The constructor opens the data first, then builds a
 * record page for fields with no tab, one page per other tab name and, except for sub-record
 * screens, a search page. The buttons run insert, edit, save, cancel and delete on the dataset,
 * and each ends in refreshState, which derives titles, tab visibility, button enablement and
 * control looks from the dataset's state. The declaration's hooks run at fixed points: after
 * building, after a new record or the start of an edit, before a save, on a failed save and after
 * a successful one.
 */
#include "registry/registry_screen.h"

#include "core/messages.h"
#include "core/screen_host.h"
#include "core/session.h"
#include "core/title_only.h"
#include "registry/db_combo.h"
#include "registry/db_edit.h"
#include "registry/db_grid.h"
#include "registry/db_memo.h"
#include "registry/db_picture.h"
#include "registry/guarded.h"
#include "registry/looks.h"
#include "registry/screen_factory.h"
#include "registry/simple_search.h"
#include "util/format.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace registry {

namespace {

// Shown by checkRequired at the first required control found empty.
const QString kRequired = QStringLiteral("Campo com preenchimento obrigatório!");
// The last resort of applyFailureText, used when the failure has no recognised cause.
const QString kConfused = QStringLiteral("Atenção, esse registro tem informações confusas, "
                                         "confirme informações ou cancele procedimento!");
// Shown when appending or posting throws anything other than a lost connection.
const QString kExists = QStringLiteral("Atenção, esse registro já existe, confirme informações!");
// Used for ChangedElsewhere failures; a save that gets this reloads the record instead of keeping
// it editable.
const QString kChanged = QStringLiteral(
    "Atenção, esse registro foi alterado ou excluído por outro usuário depois de aberto nesta "
    "tela, e nada foi gravado. O registro será recarregado; refaça a alteração.");
// The default opening of every delete-failure message; deleteRecord may replace it or add a cause
// after it.
const QString kDeleteCancelled = QStringLiteral("Atenção, exclusão cancelada!");

// Only a db::Error that reports a lost connection counts; any other exception type gives false.
bool lost(const std::exception& e) {
    const auto* error = dynamic_cast<const db::Error*>(&e);
    return error && error->isConnectionLost();
}

// What a save tells when the database refused the change (save step 4), by cause; the
// database's own text is never shown. A full disk or a read-only file is named.
QString applyFailureText(const db::Dataset& d) {
    using F = db::Dataset::ApplyFailure;
    // Known causes are checked first; any other failure falls through to the database error, if
    // there is one.
    switch (d.lastFailure()) {
    case F::ChangedElsewhere:
        return kChanged;
    case F::ConnectionLost:
        return lostConnectionText();
    default:
        break;
    }
    // For example, a full disk gives "Atenção, nada foi gravado: <cause>."; an empty cause text
    // falls back to kConfused.
    if (d.lastError()) {
        const QString cause = db::causeText(*d.lastError(), d.connection().database());
        if (!cause.isEmpty()) return QStringLiteral("Atenção, nada foi gravado: %1.").arg(cause);
    }
    return kConfused;
}

// One entry per screen class, created on first use. A newer screen of the same class replaces the
// older entry, and the destructor removes only an entry that still points to itself.
QHash<QString, RegistryScreen*>& liveScreens() {
    static QHash<QString, RegistryScreen*> screens;
    return screens;
}

using Warn = MessageService::Icon;

// Accepts both the main Return key and the keypad Enter.
bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// One line of the record form: a label and the controls that share it (a code edit, its
// look-up list and the picker button stay together).
struct FormLine {
    // The text of the label in the grid's label column; for a paired line it is the first
    // control's label.
    QString label;
    QList<QWidget*> widgets;
};

} // namespace

// Order matters: the data is opened before the controls are built, because makeControl reads field
// types to size edits, and the look-ups are opened before look-up combos are given their lists.
RegistryScreen::RegistryScreen(const Declaration& declaration, QWidget* parent)
    : QDialog(parent), m_decl(declaration) {
    setObjectName(m_decl.screenClass);
    showTitleOnly(this);
    setWindowTitle(m_decl.title);

    m_module = new RegistryModule(m_decl, this);
    if (m_decl.subRecord)
        m_module->openRows();
    else
        m_module->openRecord(m_decl.firstKey);
    m_module->openLookups();

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(buildRecordPage(QString()), QStringLiteral("Cadastro"));
    // Adds one page per distinct tab name, in the order the fields first name it; a name matching
    // an existing tab's text, "Cadastro" included, adds no page.
    for (const FieldDecl& f : m_decl.fields) {
        if (f.tab.isEmpty()) continue;
        bool exists = false;
        for (int i = 0; i < m_tabs->count(); ++i)
            exists |= m_tabs->tabText(i) == f.tab;
        if (!exists) m_tabs->addTab(buildRecordPage(f.tab), f.tab);
    }
    if (!m_decl.subRecord) {
        m_search = new SimpleSearch(*this);
        m_search->setObjectName(QStringLiteral("TabPesquisaS"));
        addTab(m_search, m_decl.searchTabCaption, true);
    }
    // Leaving for a search page while inserting or editing snaps back to the record page, the
    // counterpart of refreshState hiding those pages.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The record cannot be left while it is being inserted or edited.
        if (m_searchPages.contains(m_tabs->widget(index)) && dados().isEditing()) {
            m_tabs->setCurrentIndex(0);
            return;
        }
        // Coming back to the record page reapplies the state; entering the search page lets it
        // refresh itself.
        guarded([&] {
            if (index == 0) refreshState();
            if (m_search && m_tabs->widget(index) == m_search) m_search->showTab();
        });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // The dialog takes its contents' size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The build hook runs last so it can find every control by name; the Enter filter is installed
    // after it so controls the hook adds are covered too.
    if (m_decl.hooks.build) m_decl.hooks.build(*this);
    installEnterFilter();
    liveScreens().insert(m_decl.screenClass, this);
}

RegistryScreen::~RegistryScreen() {
    // Another screen of the same class may have replaced this entry; that entry is left alone.
    if (liveScreens().value(m_decl.screenClass) == this) liveScreens().remove(m_decl.screenClass);
}

RegistryScreen* RegistryScreen::liveScreen(const QString& screenClass) {
    return liveScreens().value(screenClass);
}

// Searches all descendants; with duplicate names, whichever findChild finds first is returned.
QWidget* RegistryScreen::control(const QString& name) const {
    return findChild<QWidget*>(name);
}

// The control is looked up by name first, so a missing name passes nullptr to dataControlOf.
DataControl* RegistryScreen::dataControl(const QString& name) const {
    return dataControlOf(control(name));
}

QPushButton* RegistryScreen::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// ---- building -------------------------------------------------------------------------

namespace {
// A masked box shows its whole mask filled with the widest characters it takes.
int maskedWidth(const QLineEdit& edit, const QString& mask) {
    // For example, mask "###.###" becomes "000.000", and the wider of that and seven underscores,
    // plus two average characters and 16 pixels, is the width.
    QString widest = mask;
    widest.replace(u'#', u'0').replace(u'A', u'W');
    const QFontMetrics fm = edit.fontMetrics();
    const int text = std::max(fm.horizontalAdvance(widest),
                              fm.horizontalAdvance(QString(mask.size(), u'_')));
    return text + 2 * fm.averageCharWidth() + 16; // the frame and the text margins
}
} // namespace

// A read-only display of the key column, twelve average characters wide, that never takes the
// focus.
QWidget* RegistryScreen::makeKeyDisplay() {
    auto* ddd = new DbEdit;
    ddd->setObjectName(QStringLiteral("ddd"));
    ddd->bind(&dados(), m_decl.keyColumn);
    ddd->setReadOnly(true);
    ddd->setFocusPolicy(Qt::NoFocus);
    ddd->setFixedWidth(fontMetrics().averageCharWidth() * 12);
    applyLook(ddd, false);
    return ddd;
}

// A declared width of zero means the width is derived. An unmasked Text edit of size 60 takes
// min(60, 50) = 50 characters plus 3, so 53 average widths; Money takes 19, Integer 13, anything
// else 23; a masked edit is measured by maskedWidth.
QWidget* RegistryScreen::makeControl(const FieldDecl& f) {
    QWidget* widget = nullptr;
    const int charWidth = fontMetrics().averageCharWidth();
    int width = f.width;
    switch (f.kind) {
    case ControlKind::Edit: {
        auto* edit = new DbEdit;
        if (!f.mask.isEmpty()) edit->setEditMask(f.mask);
        edit->setUpperCase(f.upperCase);
        edit->setDigitsOnly(f.digitsOnly);
        edit->setPasswordLook(f.password);
        edit->setCaption(f.label);
        edit->bind(&dados(), f.column);
        // The duplicate check runs each time the edit is left; runDuplicateLookup itself does
        // nothing outside an insert or edit.
        if (f.duplicate) connect(edit, &DbEdit::left, this, [this, &f] { runDuplicateLookup(f); });
        if (!width) {
            const db::Field* field = edit->field();
            int chars = 20;
            if (!f.mask.isEmpty())
                chars = 0; // the whole mask, below
            else if (field && field->type == db::Column::Type::Text && field->size > 0)
                chars = std::min(field->size, 50);
            else if (field && field->type == db::Column::Type::Money)
                chars = 16;
            else if (field && field->type == db::Column::Type::Integer)
                chars = 10;
            // Zero chars only happens for a mask.
            width = chars ? charWidth * (chars + 3) : maskedWidth(*edit, f.mask);
        }
        widget = edit;
        break;
    }
    // Memos are four text lines high and default to 60 characters wide.
    case ControlKind::Memo: {
        auto* memo = new DbMemo;
        memo->setCaption(f.label);
        memo->bind(&dados(), f.column);
        memo->setFixedHeight(fontMetrics().height() * 4);
        if (!width) width = charWidth * 60;
        widget = memo;
        break;
    }
    // The two list kinds differ only in the combo's mode; with no declared width they keep their
    // natural size.
    case ControlKind::List:
    case ControlKind::ValueList: {
        auto* list = new DbComboBox(f.kind == ControlKind::List ? DbComboBox::Mode::Plain
                                                                : DbComboBox::Mode::Values);
        list->setItems(f.items);
        list->bind(&dados(), f.column);
        widget = list;
        break;
    }
    // The combo gets the list of the look-up whose declared name matches the field's; with no
    // match no list is set.
    case ControlKind::Lookup: {
        auto* list = new DbComboBox(DbComboBox::Mode::Lookup);
        for (const LookupDecl& l : m_decl.lookups)
            if (l.name == f.lookup)
                list->setLookup(m_module->lookup(l.name), l.keyField, l.nameField);
        list->bind(&dados(), f.column);
        if (!width) width = charWidth * 40;
        widget = list;
        break;
    }
    // A picture box is 160 by 120; a declared width still overrides the 160 below.
    case ControlKind::Picture: {
        auto* picture = new DbPicture;
        picture->bind(&dados(), f.column);
        picture->setFixedSize(160, 120);
        widget = picture;
        break;
    }
    }
    // This name is what roleOf, control(), dataControl() and the required check use, so it must
    // match the declaration.
    widget->setObjectName(f.control);
    if (width) widget->setFixedWidth(width);
    // Names without the key or field role (OII, DDDDD ...) only ever display their value.
    if (roleOf(f.control) == Role::Other) {
        // refreshState skips Role::Other controls, so this locked, unfocusable look lasts for the
        // screen's life.
        dataControlOf(widget)->setLocked(true);
        applyLook(widget, false);
        widget->setFocusPolicy(Qt::NoFocus);
        if (f.kind == ControlKind::ValueList || f.kind == ControlKind::Lookup)
            widget->setEnabled(false);
    }
    return widget;
}

// An empty tab builds the main page: a hidden title label, the key display line, the fields, the
// audit stamps, the buttons and, for sub-records, the rows grid.
QWidget* RegistryScreen::buildRecordPage(const QString& tab) {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QList<FormLine> lines;
    if (tab.isEmpty()) {
        page->setObjectName(QStringLiteral("TabCadastro"));
        m_titulo = new QLabel(m_decl.title, page);
        m_titulo->setObjectName(QStringLiteral("Titulo"));
        m_titulo->hide();
        if (m_decl.showsKeyDisplay()) lines.append({m_decl.keyLabel, {makeKeyDisplay()}});
    }
    const FieldDecl* previous = nullptr;
    for (const FieldDecl& f : m_decl.fields) {
        if (f.tab != tab) continue;
        QWidget* w = makeControl(f);
        // A look-up that follows an edit of the same column joins that edit's line, with its own
        // label shown between them. previous is only set after a line is appended, so lines.last()
        // always exists here.
        const bool pairs = f.kind == ControlKind::Lookup && previous &&
                           previous->kind == ControlKind::Edit && previous->column == f.column;
        if (pairs) {
            if (!f.label.isEmpty()) lines.last().widgets << new QLabel(f.label);
            lines.last().widgets << w;
        } else {
            lines.append({f.label, {w}});
        }
        // Every picker declared for the look-up's column adds a button to the same line; the index
        // is captured so runPicker reads the declaration afresh.
        if (f.kind == ControlKind::Lookup) {
            for (int i = 0; i < m_decl.pickers.size(); ++i) {
                const PickerDecl& p = m_decl.pickers[i];
                if (p.column != f.column) continue;
                auto* b = new QPushButton(p.caption);
                b->setObjectName(p.objectName.isEmpty()
                                     ? QStringLiteral("Botao_Alt") + p.caption.right(1)
                                     : p.objectName);
                b->setAutoDefault(false);
                connect(b, &QPushButton::clicked, this, [this, i] { runPicker(i); });
                lines.last().widgets << b;
            }
        }
        previous = &f;
    }

    // Long forms go in two columns of lines.
    auto* grid = new QGridLayout;
    const int perColumn = lines.size() > 10 ? int(lines.size() + 1) / 2 : int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // The max keeps the division defined when perColumn is zero.
        const int row = i % std::max(1, perColumn);
        const int col = (i / std::max(1, perColumn)) * 2;
        auto* label = new QLabel(lines[i].label);
        // The label's mnemonic focuses the line's first control.
        label->setBuddy(lines[i].widgets.first());
        auto* box = new QHBoxLayout;
        for (QWidget* w : lines[i].widgets)
            box->addWidget(w);
        box->addStretch();
        grid->addWidget(label, row, col);
        grid->addLayout(box, row, col + 1);
    }
    outer->addLayout(grid);

    if (tab.isEmpty()) {
        // The two audit stamps, DIGITADO and ALTERADO, are read-only and unframed, with the window
        // colour as their background so they read as text.
        auto* stamps = new QGridLayout;
        const QStringList captions = {QStringLiteral("Digitado por :"),
                                      QStringLiteral("Última alteração realizada por :")};
        const QStringList columns = {QStringLiteral("DIGITADO"), QStringLiteral("ALTERADO")};
        for (int i = 0; i < 2; ++i) {
            auto* edit = new DbEdit;
            edit->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
            edit->bind(&dados(), columns[i]);
            edit->setReadOnly(true);
            edit->setFrame(false);
            edit->setFocusPolicy(Qt::NoFocus);
            QPalette plain = edit->palette();
            plain.setColor(QPalette::Base, plain.color(QPalette::Window));
            edit->setPalette(plain);
            edit->setFixedWidth(fontMetrics().averageCharWidth() * 70);
            stamps->addWidget(new QLabel(captions[i]), i, 0);
            stamps->addWidget(edit, i, 1);
        }
        outer->addLayout(stamps);
        outer->addWidget(buildButtons());
        // The sub-record grid shows the record dataset itself; the declared formats are set on the
        // dataset's fields, so other controls bound to those fields format them the same way.
        if (m_decl.subRecord) {
            m_rows = new DbGrid;
            m_rows->setObjectName(QStringLiteral("DBGrid1"));
            QList<db::DatasetModel::ColumnSpec> columns;
            for (const SearchColumn& c : m_decl.subRecord->gridColumns) {
                columns.append({c.field, c.title});
                if (!c.format.isEmpty()) dados().fieldSettings(c.field).displayFormat = c.format;
            }
            m_rows->setDataset(&dados(), columns);
            m_rows->setMinimumHeight(fontMetrics().height() * 10);
            outer->addWidget(m_rows);
        }
    }
    outer->addStretch();
    return page;
}

QWidget* RegistryScreen::buildButtons() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    struct ButtonDecl {
        const char* name;
        const char* caption;
        void (RegistryScreen::*slot)();
    };
    // The object names are what refreshState and focusNew find the buttons by. The last two
    // buttons are hidden but still connected, and their slots are also called directly.
    const ButtonDecl buttons[] = {
        {"Botao_Novo", "&Novo", &RegistryScreen::newRecord},
        {"Botao_Salvar", "&Salvar", &RegistryScreen::saveRecord},
        {"Botao_Alterar", "&Alterar", &RegistryScreen::editRecord},
        {"Botao_Cancelar", "&Cancelar", &RegistryScreen::cancelRecord},
        {"Botao_Excluir", "&Excluir", &RegistryScreen::deleteRecord},
        {"Botao_Fechar", "&Fechar", &RegistryScreen::closeScreen},
        {"Botao_AtivaDesativa", "Ativa/Desativa Campos", &RegistryScreen::refreshState},
        {"Botao_Obrigatorios", "Campos Obrigatórios", &RegistryScreen::checkRequired},
    };
    for (const ButtonDecl& d : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(d.caption), bar);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, d.slot);
        if (d.slot == &RegistryScreen::cancelRecord) b->setProperty(kAbandonsTyping, true);
        row->addWidget(b);
        if (d.slot == &RegistryScreen::refreshState || d.slot == &RegistryScreen::checkRequired)
            b->hide();
    }
    return bar;
}

// A record page goes in front of the first search page: with Cadastro and a search page, it lands
// at index 1.
void RegistryScreen::addTab(QWidget* page, const QString& caption, bool searchPage) {
    // Record pages stay in front of the search pages.
    const int firstSearch = m_searchPages.isEmpty() ? -1 : m_tabs->indexOf(m_searchPages.first());
    if (!searchPage && firstSearch >= 0)
        m_tabs->insertTab(firstSearch, page, caption);
    else
        m_tabs->addTab(page, caption);
    if (searchPage) m_searchPages.append(page);
    installEnterFilter();
}

// Enter moves the focus on to the next control wherever it is pressed, memos included;
// the control then handles the key as usual.
void RegistryScreen::installEnterFilter() {
    // Only widgets that take tab focus are filtered; removing first keeps one filter per widget
    // however many times this runs.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            w->removeEventFilter(this);
            w->installEventFilter(this);
        }
    }
}

// The walk follows the focus chain and skips widgets outside this dialog, hidden or disabled ones
// and those without tab focus. It stops if it comes back to the start, so a lone focusable control
// keeps the focus.
bool RegistryScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only the control that has the focus moves it (not its parents the key travels up to).
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event)) &&
        watched == focusWidget()) {
        auto* from = static_cast<QWidget*>(watched);
        QWidget* next = from;
        do {
            next = next->nextInFocusChain();
        } while (next != from && !(isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                                   (next->focusPolicy() & Qt::TabFocus)));
        if (next != from) next->setFocus(Qt::TabFocusReason);
    }
    return QDialog::eventFilter(watched, event);
}

// Every descendant that has a data control, in findChildren order.
QList<QWidget*> RegistryScreen::dataWidgets() const {
    QList<QWidget*> result;
    for (QWidget* w : findChildren<QWidget*>())
        if (dataControlOf(w)) result.append(w);
    return result;
}

// ---- state ----------------------------------------------------------------------------

void RegistryScreen::refreshState() {
    // Does nothing until the record dataset is open.
    db::Dataset& d = dados();
    if (!d.isActive()) return;
    const auto state = d.state();
    const bool browse = state == db::Dataset::State::Browse;
    const bool inserting = state == db::Dataset::State::Insert;
    const bool record = !d.isEmpty();
    setWindowTitle(browse      ? m_decl.title
                   : inserting ? m_decl.title + QStringLiteral(" - Incluindo")
                               : m_decl.title + QStringLiteral(" - Alterando"));
    for (QWidget* page : m_searchPages)
        m_tabs->setTabVisible(m_tabs->indexOf(page), browse);
    // For example, while inserting Novo, Alterar, Excluir and Fechar are off and Salvar and
    // Cancelar are on; Alterar and Excluir also need a current record.
    button(QStringLiteral("Botao_Novo"))->setEnabled(browse);
    button(QStringLiteral("Botao_Salvar"))->setEnabled(!browse);
    button(QStringLiteral("Botao_Alterar"))->setEnabled(browse && record);
    button(QStringLiteral("Botao_Cancelar"))->setEnabled(!browse);
    button(QStringLiteral("Botao_Excluir"))->setEnabled(browse && record);
    button(QStringLiteral("Botao_Fechar"))->setEnabled(browse);
    if (m_rows) m_rows->setEnabled(browse);

    for (QWidget* w : dataWidgets()) {
        DataControl* dc = dataControlOf(w);
        const auto kind = dc->kind();
        if (kind == DataControl::Kind::Grid || kind == DataControl::Kind::Picture) continue;
        const Role role = roleOf(w->objectName());
        if (role == Role::Other) continue;
        // Key controls are editable only while inserting, so a stored key cannot be changed; field
        // controls are editable in any state other than browse.
        const bool editable = role == Role::Key ? inserting : !browse;
        applyLook(w, editable);
        dc->setLocked(!editable);
        if (kind == DataControl::Kind::ValueList || kind == DataControl::Kind::Lookup)
            w->setEnabled(editable);
    }
}

// Checks in requiredOrder, or else in declaration order, skipping names isRequiredName rejects,
// missing controls, memos and pictures. It stops at the first empty one, and since it only ever
// clears saveAllowed, the caller must set it first.
void RegistryScreen::checkRequired() {
    QStringList order = m_decl.requiredOrder;
    if (order.isEmpty())
        for (const FieldDecl& f : m_decl.fields)
            order.append(f.control);
    for (const QString& name : order) {
        if (!isRequiredName(name)) continue;
        DataControl* dc = dataControl(name);
        if (!dc) continue;
        const auto kind = dc->kind();
        if (kind == DataControl::Kind::Memo || kind == DataControl::Kind::Picture) continue;
        if (!dc->shownText().isEmpty()) continue;
        dc->widget()->setFocus(Qt::OtherFocusReason);
        showMessage(kRequired, Warn::Warning);
        session().saveAllowed = false;
        return;
    }
}

// ---- operations -----------------------------------------------------------------------

void RegistryScreen::focusControl(const QString& name) {
    if (QWidget* w = control(name)) w->setFocus(Qt::OtherFocusReason);
}

void RegistryScreen::focusNew() {
    // The focus moves only when Novo can take it, which is only in browse.
    QPushButton* novo = button(QStringLiteral("Botao_Novo"));
    if (novo->isEnabled() && novo->isVisible()) novo->setFocus(Qt::OtherFocusReason);
}

// Stops at the first control whose flush fails; later controls are left unflushed.
bool RegistryScreen::flushControls() {
    for (QWidget* w : dataWidgets())
        if (!dataControlOf(w)->flush()) return false;
    return true;
}

// On a lost connection the half-made record is dropped; any other error leaves the dataset as
// append left it. Either way the state and focus are reapplied.
void RegistryScreen::newRecord() {
    try {
        dados().append();
        if (m_decl.hooks.afterNew) m_decl.hooks.afterNew(*this);
    } catch (const std::exception& e) {
        if (lost(e)) {
            // Nothing was typed yet: the half-made record goes; "&Novo" again reconnects.
            dados().cancel();
            showMessage(lostConnectionText(), Warn::Warning);
        } else {
            showMessage(kExists, Warn::Warning);
        }
    }
    refreshState();
    focusControl(m_decl.focusNew);
}

void RegistryScreen::editRecord() {
    // Does nothing without a record or while already inserting or editing.
    if (dados().isEmpty() || dados().isEditing()) return;
    dados().edit();
    if (m_decl.hooks.afterEditStart) m_decl.hooks.afterEditStart(*this);
    refreshState();
    focusControl(m_decl.focusEdit);
}

void RegistryScreen::saveRecord() {
    db::Dataset& d = dados();
    if (!flushControls()) return;
    if (!d.isEditing()) { // leaving a control may already have ended the insert or edit
        refreshState();
        return;
    }
    // saveAllowed is reset here because checkRequired can only clear it; a preSave hook returning
    // false stops the save as well.
    session().saveAllowed = true;
    checkRequired();
    if (!session().saveAllowed) return;
    if (m_decl.hooks.preSave && !m_decl.hooks.preSave(*this)) return;
    try {
        d.post();
        // applyUpdates returns the number of changes the database refused; zero means all were
        // stored.
        if (d.applyUpdates(0) > 0) {
            showMessage(applyFailureText(d), Warn::Warning);
            if (d.lastFailure() == db::Dataset::ApplyFailure::ChangedElsewhere) {
                // First save wins: show the record as it is now stored, to redo the change.
                reloadAfterConflict();
                return;
            }
            // The change stays pending and the record editable, with title and looks kept.
            d.edit();
            if (m_decl.hooks.saveFailed) m_decl.hooks.saveFailed(*this);
            return;
        }
    } catch (const std::exception& e) {
        showMessage(lost(e) ? lostConnectionText() : kExists, Warn::Warning);
        if (m_decl.hooks.saveFailed) m_decl.hooks.saveFailed(*this);
        return;
    }
    // Only a successful save gets here; a sub-record screen rereads its rows before the afterSave
    // hook sees them.
    reloadRowsAfterChange();
    if (m_decl.hooks.afterSave) m_decl.hooks.afterSave(*this);
    refreshState();
    focusNew();
}

void RegistryScreen::reopenRows(const db::Value& number) {
    // A null number reopens the rows with no row searched for.
    guarded([&] {
        m_module->openRows();
        if (!number.isNull()) dados().locate(m_decl.keyColumn, number);
    });
}

void RegistryScreen::reloadRowsAfterChange() {
    // Only for sub-record screens that ask for it; the key is read before the rows are reopened,
    // so the same row is found again.
    if (!m_decl.subRecord || !m_decl.subRecord->reloadAfterChange) return;
    reopenRows(dados().value(m_decl.keyColumn));
}

void RegistryScreen::reloadAfterConflict() {
    db::Dataset& d = dados();
    // The key is read before cancelUpdates, which can change the current row or empty the dataset.
    // After it, the current row's key is preferred, and the earlier key is used only when that is
    // missing or null.
    const db::Value key = d.value(m_decl.keyColumn);
    d.cancelUpdates();
    const db::Value original = d.isEmpty() ? key : d.value(m_decl.keyColumn);
    // A sub-record screen holds its asset's rows: they are read again, not one record by its
    // number.
    if (m_decl.subRecord)
        reopenRows(original.isNull() ? key : original);
    else
        guarded([&] { openRecord(original.isNull() ? key : original); });
    refreshState();
    focusNew();
}

void RegistryScreen::cancelRecord() {
    // After cancel the record is in browse; any change still pending from a failed save is undone
    // next.
    dados().cancel();
    // A record whose save failed is still pending: cancelling discards it as well.
    if (dados().changeCount() > 0) dados().cancelUpdates();
    reloadRowsAfterChange();
    refreshState();
    focusNew();
}

// Refuses at once without a current record, and confirms first with No as the default answer.
void RegistryScreen::deleteRecord() {
    db::Dataset& d = dados();
    if (d.isEmpty()) {
        showMessage(QStringLiteral("Atenção, selecione registro para exclusão!"), Warn::Warning);
        return;
    }
    if (askYesNo(QStringLiteral("Confirma a exclusão ?"), false)) {
        bool failed = false;
        QString cause;
        QString refused = kDeleteCancelled;
        try {
            d.remove();
            failed = d.applyUpdates(0) > 0;
            // A delete that conflicts with another user's change reloads the record as it is now
            // stored, like a save conflict.
            if (failed && d.lastFailure() == db::Dataset::ApplyFailure::ChangedElsewhere) {
                showMessage(kDeleteCancelled +
                                QStringLiteral(" O registro foi alterado ou excluído por outro "
                                               "usuário e será recarregado."),
                            Warn::Warning);
                reloadAfterConflict();
                return;
            }
            // A lost connection keeps the default text and adds the connection text; any other
            // refusal uses the declaration's deleteRefused text alone.
            if (failed && d.lastFailure() == db::Dataset::ApplyFailure::ConnectionLost)
                cause = lostConnectionText();
            else if (failed)
                refused = m_decl.deleteRefused;
        } catch (const std::exception& e) {
            failed = true;
            if (lost(e)) cause = lostConnectionText();
        }
        if (failed) {
            // Undoing the pending delete brings the row back on screen. For example, after a lost
            // connection the message reads kDeleteCancelled, a space, then the connection text.
            d.cancelUpdates();
            showMessage(cause.isEmpty() ? refused : refused + u' ' + cause, Warn::Warning);
        }
        if (!failed) reloadRowsAfterChange();
    }
    refreshState();
    focusNew();
}

void RegistryScreen::closeScreen() {
    // Like closing the window, this is refused while inserting or editing.
    if (dados().isEditing()) return;
    accept();
}

// Always shows the record page and reapplies the state after loading.
void RegistryScreen::openRecord(const db::Value& key) {
    m_module->openRecord(key);
    m_tabs->setCurrentIndex(0);
    refreshState();
}

void RegistryScreen::openSearchRow(const QStringList& texts) {
    // The search row's texts fill the session's slots in order: extra texts are dropped, missing
    // ones become empty strings, and the first text is the key opened.
    if (texts.isEmpty()) return;
    auto& searchSlots = session().searchSlots;
    for (size_t i = 0; i < searchSlots.size(); ++i)
        searchSlots[i] = i < size_t(texts.size()) ? texts[qsizetype(i)] : QString();
    guarded([&] { openRecord(db::Value(searchSlots[0])); });
}

// The declared statement gets the typed value and the current key and must give a matching value
// in column 0 and the other record's key in column 1. Failures to run it are ignored.
void RegistryScreen::runDuplicateLookup(const FieldDecl& f) {
    db::Dataset& d = dados();
    if (!d.isEditing()) return;
    const QString value = d.value(f.column).toText();
    db::Row row;
    try {
        row = m_module->runBusca(f.duplicate->sql, {value, d.value(m_decl.keyColumn)});
    } catch (const std::exception&) {
        return;
    }
    const QString found = row.isEmpty() ? QString() : row[0].toText();
    // Only a value of exactly completeLength characters that equals the found one counts as a
    // duplicate.
    if (value.size() != f.duplicate->completeLength || value != found) return;
    const db::Value other = row[1];
    const QString shown = f.duplicate->keyFormat.isEmpty()
                              ? other.toText()
                              : fmt::formatInteger(other.toInt(), f.duplicate->keyFormat);
    showMessage(f.duplicate->message + shown, Warn::Warning);
    // The typed value is cleared whether or not the other record is then opened; opening it first
    // cancels this insert or edit.
    d.setValue(f.column, db::Value());
    if (!askYesNo(QStringLiteral("Deseja visualizar cadastro ?"), false)) return;
    d.cancel();
    refreshState();
    openRecord(other);
}

void RegistryScreen::runPicker(int index) {
    const PickerDecl& p = m_decl.pickers[index];
    // This also stops a picker from opening a second screen of this screen's own class.
    if (liveScreen(p.screen)) return; // already open further back in the chain
    std::unique_ptr<RegistryScreen> other;
    guarded([&] { other.reset(createScreen(p.screen, this)); });
    if (!other) return;
    try {
        other->refreshState();
        execModal(*other);
    } catch (const std::exception&) {
        // reported by the other screen; this one carries on
    }
    // After the picked screen closes, a Yes (the default) copies its current key into the picker's
    // column, with an empty key stored as null. Then that screen is destroyed and the look-up
    // reread so a record just added shows in the list.
    db::Dataset& d = dados();
    if (d.isEditing() &&
        askYesNo(QStringLiteral("Deseja usar registro incluido ou selecionado ?"), true)) {
        const QString key = other->dados().value(other->declaration().keyColumn).toText();
        d.setValue(p.column, key.isEmpty() ? db::Value() : db::Value(key));
    }
    other.reset();
    guarded([&] { m_module->reloadLookup(p.lookup); });
}

// ---- window ---------------------------------------------------------------------------

void RegistryScreen::showEvent(QShowEvent* event) {
    // Centring uses the frame geometry so the title bar is counted.
    QDialog::showEvent(event);
    // Centred on the screen, also when a picker opens it over another screen.
    if (QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
    // Each showing starts on the record page with the focus on Novo when it is enabled.
    m_tabs->setCurrentIndex(0);
    QPushButton* novo = button(QStringLiteral("Botao_Novo"));
    if (novo->isEnabled()) novo->setFocus(Qt::OtherFocusReason);
}

// Other keys keep the dialog's usual handling.
void RegistryScreen::keyPressEvent(QKeyEvent* event) {
    // Neither Enter (a default button) nor Esc (closing) acts on the screen itself.
    if (isEnter(event) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Left empty, so Esc and any other reject path never close the screen; only accept does.
void RegistryScreen::reject() {}

void RegistryScreen::closeEvent(QCloseEvent* event) {
    // Closing the window is refused while inserting or editing; otherwise it closes as an accept.
    if (dados().isEditing()) {
        event->ignore();
        return;
    }
    event->accept();
    accept();
}

} // namespace registry

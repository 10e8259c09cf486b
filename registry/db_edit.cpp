#include "registry/db_edit.h"

#include "core/messages.h"
#include "registry/storable.h"
#include "util/format.h"
#include "util/routines.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QValidator>
#include <limits>

namespace registry {

namespace {

class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Draws every character of a password field as an at sign.
class AtSignStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return u'@';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* atSignStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new AtSignStyle;
        style->setParent(qApp);
    }
    return style;
}

bool isMaskPlace(QChar c) {
    return c == u'#' || c == u'0' || c == u'9' || c == u'A';
}

// Our masks in the notation of Qt's input masks: a letter-or-digit place becomes an
// alphanumeric place, and the letters typed there are turned into capitals.
QString qtInputMask(const QString& mask) {
    if (!mask.contains(u'A')) return mask;
    return QStringLiteral(">") + QString(mask).replace(u'A', u'n');
}

} // namespace

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent) {
    setUpperCase(true);
    connect(this, &QLineEdit::textChanged, this, [this] { m_refused.clear(); });
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
}

void DbEdit::setEditMask(const QString& mask) {
    m_mask = mask;
    m_maskLiterals.clear();
    for (QChar c : mask)
        if (!isMaskPlace(c)) m_maskLiterals += c;
    setValidator(nullptr);
    setInputMask(mask.isEmpty() ? QString() : qtInputMask(mask) + QStringLiteral(";_"));
}

void setUpperCaseInput(QLineEdit* edit) {
    edit->setValidator(new UpperCaseValidator(edit));
}

void DbEdit::setUpperCase(bool upper) {
    if (hasEditMask()) return;
    if (upper)
        setUpperCaseInput(this);
    else
        setValidator(nullptr);
}

void DbEdit::setPasswordLook(bool password) {
    m_password = password;
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    if (password) setStyle(atSignStyle());
}

void DbEdit::refresh() {
    const db::Field* f = field();
    if (!hasEditMask()) {
        const bool limited = f && f->type == db::Column::Type::Text && f->size > 0;
        setMaxLength(limited ? f->size : 32767);
    }
    const QString text = f ? m_dataset->displayText(m_field) : QString();
    if (typedValue() != text) {
        setText(text);
        // A check that emptied the box leaves the user typing into it again.
        if (hasFocus() && hasEditMask()) placeCursorForTyping();
    }
    m_edited = false;
}

int DbEdit::firstEmptyPlace() const {
    // The shown text carries the blank character "_" in every empty place.
    const QString shown = displayText();
    for (int i = 0; i < shown.size() && i < m_mask.size(); ++i)
        if (isMaskPlace(m_mask[i]) && shown[i] == u'_') return i;
    return -1;
}

void DbEdit::placeCursorForTyping() {
    const int empty = hasEditMask() ? firstEmptyPlace() : -1;
    if (empty >= 0)
        setCursorPosition(empty);
    else
        selectAll();
}

void DbEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // A click past the typed part of a mask starts typing where the typed part ends.
    keepCursorWithinTyped();
}

void DbEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason: // the click places the cursor (see mousePressEvent)
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // Back from a message or a menu: the user goes on typing where the cursor was, but
        // never past the typed part of a mask.
        keepCursorWithinTyped();
        break;
    default:
        // Tabbed or sent here: what is typed replaces the text, or lands in the first
        // empty place of a mask.
        placeCursorForTyping();
        break;
    }
}

void DbEdit::keepCursorWithinTyped() {
    if (!hasEditMask() || hasSelectedText()) return;
    const int empty = firstEmptyPlace();
    if (empty >= 0 && cursorPosition() > empty) setCursorPosition(empty);
}

QString DbEdit::typedValue() const {
    if (!hasEditMask()) return text();
    // Nothing typed: only the mask's literals are left.
    return text() == m_maskLiterals ? QString() : text();
}

QString DbEdit::shownText() const {
    return hasEditMask() ? displayText() : text();
}

bool DbEdit::flush() {
    const db::Field* f = field();
    // Only what the user changed is written: a value shown in another case or format stays.
    if (m_flushing || !f || !canWrite() || !m_edited) return true;
    const QString typed = typedValue();
    if (typed == m_dataset->displayText(m_field)) return true;
    m_flushing = true;
    const auto value = m_dataset->parseText(*f, typed);
    QString message = refusal(typed);
    if (message.isEmpty() && !value)
        message = f->type == db::Column::Type::Date
                      ? QStringLiteral("Atenção, essa data não é válida!")
                      : QStringLiteral("Atenção, esse valor não é válido!");
    if (!message.isEmpty()) {
        if (typed != m_refused) showMessage(message, MessageService::Icon::Warning);
        m_refused = typed;
        setFocus(Qt::OtherFocusReason);
        m_flushing = false;
        return false;
    }
    m_dataset->setValue(m_field, *value);
    m_flushing = false;
    refresh();
    return true;
}

QString DbEdit::unstorableCharacter(const QString& text) const {
    return m_password ? unstorablePasswordCharacter(text) : registry::unstorableCharacter(text);
}

QString DbEdit::refusal(const QString& typed) const {
    const QString name = m_caption.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(m_caption);
    const QString character = unstorableCharacter(typed);
    if (!character.isEmpty())
        return m_password
                   ? QStringLiteral("Atenção, o caractere \"%1\" não é permitido na senha!")
                         .arg(character)
                   : unstorableMessage(character, m_caption);
    // A mask is either empty or complete: a half-typed code or number is no value.
    if (hasEditMask() && !typed.isEmpty() && typed.size() < m_mask.size())
        return QStringLiteral("Atenção, preencha o campo%1 por completo ou deixe-o vazio!")
            .arg(name);
    const db::Field* f = field();
    if (f && f->type == db::Column::Type::Integer) {
        // The database's integers hold 32 bits.
        const auto v = m_dataset->parseText(*f, typed);
        if (v && !v->isNull() &&
            (v->toInt() > std::numeric_limits<qint32>::max() ||
             v->toInt() < std::numeric_limits<qint32>::min()))
            return QStringLiteral("Atenção, o campo%1 aceita no máximo %2!")
                .arg(name, fmt::formatInteger(std::numeric_limits<qint32>::max(), "#,##0"));
    }
    return {};
}

bool DbEdit::acceptsCharacter(QChar c) const {
    if (c.unicode() < 0x20) return true; // control keys: Backspace, Enter, shortcuts
    if (m_digitsOnly)
        return !(m_mask.contains(u'A') ? routines::cnpjKeyFilter(c) : routines::keyFilter(c))
                    .isNull();
    const db::Field* f = field();
    if (!f) return true;
    const bool sign = c == u'+' || c == u'-';
    switch (f->type) {
    case db::Column::Type::Integer:
        return c.isDigit() || sign;
    case db::Column::Type::Money:
        return c.isDigit() || sign || c == u',' || c == u'.';
    default:
        return true;
    }
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
    // Shortcuts (copy, paste, undo) pass; a pasted text is checked when it is written.
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString t = event->text();
    if (!shortcut && !t.isEmpty() && !acceptsCharacter(t[0])) {
        event->accept();
        return;
    }
    // A character the database cannot keep is refused as it is typed, and named.
    if (!shortcut && !t.isEmpty() && !isReadOnly() && t[0].unicode() >= 0x20) {
        const QString character = unstorableCharacter(t);
        if (!character.isEmpty()) {
            event->accept();
            showMessage(refusal(character), MessageService::Icon::Warning);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A message box or a popup taking the focus is not leaving the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        m_flushing)
        return;
    // Going to the button that abandons the record: what was typed is dropped with it, and
    // a refused text must not hold the user back.
    const QWidget* next = QApplication::focusWidget();
    if (next && next->property(kAbandonsTyping).toBool()) return;
    if (flush()) emit left();
}

} // namespace registry

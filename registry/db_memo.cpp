/*
 * Keeps a multi-line editor and one text field in step: refresh shows the field's text and flush
 * writes the editor back. Typed characters the database cannot store are refused at the key;
 * pasted ones are caught by flush, which runs when the focus leaves.
 */
#include "registry/db_memo.h"

#include "core/messages.h"
#include "registry/storable.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace registry {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves the focus instead of inserting a tab, so leaving by Tab also writes the text.
    setTabChangesFocus(true);
}

void DbMemo::refresh() {
    const QString text = field() ? m_dataset->value(m_field).toText() : QString();
    if (toPlainText() != text) setPlainText(text);
}

bool DbMemo::flush() {
    if (!field() || !canWrite()) return true;
    const QString character = unstorableCharacter(toPlainText());
    if (!character.isEmpty()) {
        showMessage(unstorableMessage(character, m_caption), MessageService::Icon::Warning);
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (toPlainText() != m_dataset->value(m_field).toText())
        m_dataset->setValue(m_field, toPlainText());
    return true;
}

void DbMemo::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    // Only printable input is checked: Enter, Backspace and other keys with a control code below
    // 0x20 pass untouched.
    if (!isReadOnly() && !t.isEmpty() && t[0].unicode() >= 0x20) {
        const QString character = unstorableCharacter(t);
        if (!character.isEmpty()) {
            event->accept();
            showMessage(unstorableMessage(character, m_caption), MessageService::Icon::Warning);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Switching windows or opening a popup does not write; any other focus loss does.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        flush();
}

} // namespace registry

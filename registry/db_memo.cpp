#include "registry/db_memo.h"

#include <QFocusEvent>

namespace registry {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void DbMemo::refresh() {
    const QString text = field() ? m_dataset->value(m_field).toText() : QString();
    if (toPlainText() != text) setPlainText(text);
}

bool DbMemo::flush() {
    if (!field() || !canWrite()) return true;
    if (toPlainText() != m_dataset->value(m_field).toText())
        m_dataset->setValue(m_field, toPlainText());
    return true;
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        flush();
}

} // namespace registry

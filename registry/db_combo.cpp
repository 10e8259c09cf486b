/*
 * Keeps a combo box in step with one dataset field in three modes that differ in what each item
 * stores: its text, the part of its text before a dash, or the key of a look-up dataset's row.
 * refresh maps the field's value to an item index, and choose writes the picked item's value back
 * only while the control may write. Item lists are rebuilt with signals blocked and then
 * refreshed. Locking blocks the popup, the wheel and every key but Tab, Backtab and Enter.
 */
#include "registry/db_combo.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace registry {

DbComboBox::DbComboBox(Mode mode, QWidget* parent) : QComboBox(parent), m_mode(mode) {
    setEditable(false);
    // activated fires only on a user's choice, not when refresh sets the index, so choose sees
    // only real picks.
    connect(this, &QComboBox::activated, this, &DbComboBox::choose);
}

DataControl::Kind DbComboBox::kind() const {
    switch (m_mode) {
    case Mode::Plain:
        return Kind::List;
    case Mode::Values:
        return Kind::ValueList;
    case Mode::Lookup:
        return Kind::Lookup;
    }
    // Reached only with a mode value outside the three cases.
    return Kind::List;
}

void DbComboBox::setItems(const QStringList& items) {
    const QSignalBlocker block(this);
    clear();
    m_values.clear();
    for (const QString& item : items) {
        addItem(item);
        const qsizetype dash = item.indexOf(u'-');
        // Values mode stores the trimmed text before the first dash, e.g. "12 - X" stores "12";
        // items without a dash, and every item in the other modes, store their whole text.
        m_values.append(m_mode == Mode::Values && dash >= 0 ? item.left(dash).trimmed() : item);
    }
    refresh();
}

void DbComboBox::setLookup(db::Dataset* list, const QString& keyField, const QString& nameField) {
    m_list = list;
    m_keyField = keyField;
    m_nameField = nameField;
    // The combo rebuilds whenever the look-up dataset's rows change.
    connect(list, &db::Dataset::rowsChanged, this, &DbComboBox::reloadLookup);
    reloadLookup();
}

void DbComboBox::reloadLookup() {
    const QSignalBlocker block(this);
    clear();
    m_keys.clear();
    // A look-up dataset that is inactive or destroyed leaves the list empty.
    if (m_list && m_list->isActive()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int name = m_list->fieldIndex(m_nameField);
        for (int p = 0; p < m_list->recordCount(); ++p) {
            addItem(m_list->displayText(p, name));
            m_keys.append(m_list->value(p, key));
        }
    }
    refresh();
}

db::Value DbComboBox::itemValue(int index) const {
    if (index < 0) return {};
    // Negative or out-of-range indices yield a null value.
    if (m_mode == Mode::Lookup) return index < m_keys.size() ? m_keys[index] : db::Value();
    return index < m_values.size() ? db::Value(m_values[index]) : db::Value();
}

int DbComboBox::indexOfValue(const db::Value& value) const {
    // A null field value selects nothing.
    if (value.isNull()) return -1;
    const QString text = value.toText();
    switch (m_mode) {
    case Mode::Plain:
        for (int i = 0; i < m_values.size(); ++i)
            if (m_values[i].compare(text, Qt::CaseInsensitive) == 0) return i;
        return -1;
    case Mode::Values:
        // Exact, case-sensitive match against the stored codes.
        return int(m_values.indexOf(text));
    case Mode::Lookup: {
        const int key = m_list ? m_list->fieldIndex(m_keyField) : -1;
        if (key < 0) return -1;
        // Keys compare by the look-up key field's type rather than as text.
        const db::Column::Type type = m_list->field(key).type;
        for (int i = 0; i < m_keys.size(); ++i)
            if (db::Dataset::compare(m_keys[i], value, type) == 0) return i;
        return -1;
    }
    }
    return -1;
}

void DbComboBox::refresh() {
    int index = field() ? indexOfValue(m_dataset->value(m_field)) : -1;
    // A stored text that matches no item is tried once more through the reading function, when one
    // is set.
    if (index < 0 && m_reading && field() && !m_dataset->value(m_field).isNull())
        index = indexOfValue(db::Value(m_reading(m_dataset->value(m_field).toText())));
    // Set with signals blocked, and only when it differs.
    if (index != currentIndex()) {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
}

void DbComboBox::choose(int index) {
    // A pick that may not be written is undone by showing the field's value again.
    if (!canWrite() || index < 0) {
        refresh();
        return;
    }
    if (m_mode == Mode::Lookup) {
        // The look-up dataset follows the choice; its row's key goes into the field as text.
        m_list->setRecNo(index);
        m_dataset->setValue(m_field, m_keys[index].toText());
    } else {
        m_dataset->setValue(m_field, itemValue(index));
    }
    // Reselects from the stored value, so the shown item matches what the field now holds.
    refresh();
}

void DbComboBox::showPopup() {
    if (!m_locked) QComboBox::showPopup();
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter commits the current look-up item; the event is ignored so the parent still
        // receives it.
        if (m_mode == Mode::Lookup) choose(currentIndex());
        event->ignore();
        return;
    }
    if (m_locked && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbComboBox::wheelEvent(QWheelEvent* event) {
    // A locked combo lets wheel events pass to its parent instead of changing the item.
    if (m_locked)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

} // namespace registry

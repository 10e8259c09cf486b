/*
 * Binds a data control to one dataset field, refreshing it when the record changes and when that
 * field changes, and offers lookups for the bound field, the write permission and the control
 * behind a widget.
 */
#include "registry/data_control.h"

#include <QWidget>

namespace registry {

void DataControl::bind(db::Dataset* dataset, const QString& field) {
    m_dataset = dataset;
    m_field = field.toUpper();
    QWidget* w = widget();
    // The widget is the context object, so both connections end when the widget is destroyed.
    QObject::connect(dataset, &db::Dataset::recordChanged, w, [this] { refresh(); });
    QObject::connect(dataset, &db::Dataset::fieldChanged, w, [this](int index) {
        // The changed field's name is compared with the upper-cased name, so only a change to this
        // field refreshes.
        if (m_dataset && m_dataset->field(index).name == m_field) refresh();
    });
    refresh();
}

const db::Field* DataControl::field() const {
    if (!m_dataset) return nullptr;
    const int i = m_dataset->fieldIndex(m_field);
    // A negative index means the open dataset has no such field.
    return i < 0 ? nullptr : &m_dataset->field(i);
}

bool DataControl::canWrite() const {
    return m_dataset && m_dataset->isEditing() && !isLocked();
}

DataControl* dataControlOf(QWidget* widget) {
    // dynamic_cast gives nullptr for a widget that is not a data control, and for nullptr itself.
    return dynamic_cast<DataControl*>(widget);
}

} // namespace registry

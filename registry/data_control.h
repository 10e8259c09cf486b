#pragma once

#include "db/dataset.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace registry {

// What every data-aware control shares: it is bound to one field of one dataset, shows the
// current record's value and follows the record as it moves or changes. Typing never
// starts editing: a control is only writable while the screen has unlocked it.
class DataControl {
public:
    enum class Kind { Edit, Memo, List, ValueList, Lookup, Grid, Picture };
    virtual ~DataControl() = default;

    void bind(db::Dataset* dataset, const QString& field);
    db::Dataset* dataset() const { return m_dataset; }
    const QString& fieldName() const { return m_field; }
    // The bound field, or nullptr while the dataset is closed or lacks it.
    const db::Field* field() const;

    virtual Kind kind() const = 0;
    virtual QWidget* widget() = 0;
    // Shows the current record's value.
    virtual void refresh() = 0;
    // Writes what was typed into the field. False when the text was refused (a message has
    // been shown and the focus is back in the control).
    virtual bool flush() { return true; }
    // The text the control displays, as the required-field check sees it.
    virtual QString shownText() const = 0;
    virtual void setLocked(bool locked) = 0;
    virtual bool isLocked() const = 0;

protected:
    // True while the dataset is inserting or editing and the control is unlocked.
    bool canWrite() const;

    QPointer<db::Dataset> m_dataset;
    QString m_field;
};

// The data control behind a widget, or nullptr.
DataControl* dataControlOf(QWidget* widget);

} // namespace registry

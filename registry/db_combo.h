#pragma once

#include "registry/data_control.h"

#include <QComboBox>
#include <functional>

namespace registry {

// Drop-down data control in three modes:
// - plain list: shows and stores the item's text (a stored value is shown when it matches
//   an item regardless of case, otherwise nothing is selected);
// - value list: items such as "1- Federal" show the text and store what precedes the "-";
// - look-up list: the names of a look-up dataset in its order; stores the chosen row's key
//   and shows the name of the row whose key equals the field.
// A locked list cannot be opened or changed; it only follows the record.
class DbComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    enum class Mode { Plain, Values, Lookup };
    explicit DbComboBox(Mode mode, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    void setLookup(db::Dataset* list, const QString& keyField, const QString& nameField);
    db::Dataset* lookupDataset() const { return m_list; }
    Mode mode() const { return m_mode; }
    // The value an item stores.
    db::Value itemValue(int index) const;
    // How a stored text that matches no item reads (the users' level, kept enciphered, is
    // shown deciphered while the record is only browsed).
    void setStoredTextReading(std::function<QString(const QString&)> reading) {
        m_reading = std::move(reading);
    }

    Kind kind() const override;
    QWidget* widget() override { return this; }
    void refresh() override;
    QString shownText() const override { return currentText(); }
    void setLocked(bool locked) override { m_locked = locked; }
    bool isLocked() const override { return m_locked; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void choose(int index);
    void reloadLookup();
    int indexOfValue(const db::Value& value) const;

    Mode m_mode;
    QStringList m_values;
    QList<db::Value> m_keys;
    QPointer<db::Dataset> m_list;
    QString m_keyField;
    QString m_nameField;
    bool m_locked = false;
    std::function<QString(const QString&)> m_reading;
};

} // namespace registry

#pragma once

#include "registry/data_control.h"

#include <QPlainTextEdit>

namespace registry {

// Multi-line data control for text blobs; keeps the case typed. Written into the field when
// the focus leaves it or when the screen saves.
class DbMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    Kind kind() const override { return Kind::Memo; }
    QWidget* widget() override { return this; }
    void refresh() override;
    bool flush() override;
    QString shownText() const override { return toPlainText(); }
    void setLocked(bool locked) override { setReadOnly(locked); }
    bool isLocked() const override { return isReadOnly(); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace registry

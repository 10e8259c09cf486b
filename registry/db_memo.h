#pragma once

#include "registry/data_control.h"

#include <QPlainTextEdit>

namespace registry {

// Multi-line data control for text blobs; keeps the case typed. Written into the field when
// the focus leaves it or when the screen saves; a character the database cannot keep is
// refused as it is typed (and a pasted one when the text is written).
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
    // The field's label, named when a character the database cannot keep is refused.
    void setCaption(const QString& caption) { m_caption = caption; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_caption;
};

} // namespace registry

#pragma once

#include "registry/data_control.h"

#include <QLabel>

namespace registry {

// Shows the picture held in a binary blob field, stretched to the control.
class DbPicture : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DbPicture(QWidget* parent = nullptr);

    Kind kind() const override { return Kind::Picture; }
    QWidget* widget() override { return this; }
    void refresh() override;
    QString shownText() const override { return {}; }
    void setLocked(bool) override {}
    bool isLocked() const override { return true; }
    bool hasPicture() const { return !pixmap().isNull(); }
};

} // namespace registry

/*
 * Loads the field's bytes as a picture; with no field, or bytes that do not load, the control
 * shows nothing.
 */
#include "registry/db_picture.h"

#include <QPixmap>

namespace registry {

DbPicture::DbPicture(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
    setFrameShape(QFrame::Box);
}

void DbPicture::refresh() {
    QPixmap picture;
    if (field()) picture.loadFromData(m_dataset->value(m_field).toBytes());
    setPixmap(picture);
}

} // namespace registry

#pragma once

#include "registry/registry_screen.h"

class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
}
namespace registry {
class DbGrid;
class DbPicture;
} // namespace registry

// The movable-asset screen: the common registry screen over the asset's declaration, plus
// the remaining life, the classification and photo tabs, the buttons that open the
// asset's sub-record screens and the pop-up item "Duplicar Bem".
class TFrm_BensMoveis final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_BensMoveis(QWidget* parent = nullptr);

    // The largest photo file the record takes.
    static constexpr qint64 maxPhotoBytes = 5 * 1024 * 1024;

    // Opens one of the asset's sub-record screens for the asset on screen and reloads the
    // asset when it closes.
    void openSubRecord(const QString& screenClass);
    void choosePhoto();
    void duplicate();
    void refreshRemainingLife();
    void showPhoto();

private:
    QWidget* buildHistoryTab();
    QWidget* buildPhotoTab();
    void addToPage(const QString& tab, QWidget* widget, Qt::Alignment alignment = {});
    QPushButton* subRecordButton(const QString& caption, const QString& name,
                                 const QString& screenClass);
    void reloadHistory();
    // Stores a chosen file in B_FOTO; false (with the message shown) when it is refused.
    bool takePhotoFile(const QString& path);

    QLineEdit* m_tempo = nullptr;
    registry::DbPicture* m_photo = nullptr;
    QPushButton* m_photoButton = nullptr;
    QPushButton* m_webcamButton = nullptr;
    db::Dataset* m_history = nullptr;
};

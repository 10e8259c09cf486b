#pragma once

#include "registry/registry_screen.h"

class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
}
namespace registry {
class DbPicture;
} // namespace registry

namespace assets {

// What an asset screen adds to its registry declaration: the sub-record screens it opens,
// its classification grid, and the parts only one kind of asset has.
struct AssetScreenDecl {
    QString keyColumn;                             // IDBEMM / IDBEMI
    QString entriesScreen;                         // "&Lançamentos"
    QString classificationScreen;                  // "&Processar Avaliação"
    QString departmentsScreen;                     // "&Departamentos"
    QString componentsScreen;                      // "&Componentes"; empty: none
    QString historySql;                            // the classification grid, parameter :UM
    QList<QPair<QString, QString>> historyColumns; // field, title
    // The latest evaluation's date, parameter the key; empty: no remaining life.
    QString latestEvaluationSql;
    bool duplicates = false;  // pop-up item "Duplicar Bem"
    bool hasDocument = false; // attached deed or document in B_IMAGEM
};

// The asset screen: the common registry screen over the asset's declaration, plus the
// sub-record buttons, the classification and photo tabs and, as declared, the remaining
// life, the duplication and the attached document.
class AssetScreen : public registry::RegistryScreen {
    Q_OBJECT
public:
    AssetScreen(const registry::Declaration& declaration, const AssetScreenDecl& asset,
                QWidget* parent);

    // The largest photo or document file the record takes.
    static constexpr qint64 maxFileBytes = 5 * 1024 * 1024;

    // Opens one of the asset's sub-record screens for the asset on screen and reloads the
    // asset when it closes.
    void openSubRecord(const QString& screenClass);
    void choosePhoto();
    void chooseDocument();
    void showDocument();
    void duplicate();
    void refreshRemainingLife();
    void showPhoto();

private:
    QWidget* buildHistoryTab();
    QWidget* buildPhotoTab();
    void buildDocument();
    void addToPage(const QString& tab, QWidget* widget, Qt::Alignment alignment = {});
    QPushButton* subRecordButton(const QString& caption, const QString& name,
                                 const QString& screenClass);
    void reloadHistory();
    // A file chosen in the file dialog, or empty when none was.
    QString chooseFile(const QStringList& filters);
    // Reads a chosen file: false (with the message shown) when it is refused.
    bool readFile(const QString& path, QByteArray* bytes);

    const AssetScreenDecl& m_asset;
    QLineEdit* m_tempo = nullptr;
    registry::DbPicture* m_photo = nullptr;
    registry::DbPicture* m_document = nullptr;
    QPushButton* m_photoButton = nullptr;
    QPushButton* m_documentButton = nullptr;
    db::Dataset* m_history = nullptr;
};

} // namespace assets

class TFrm_BensMoveis final : public assets::AssetScreen {
    Q_OBJECT
public:
    explicit TFrm_BensMoveis(QWidget* parent = nullptr);
};

class TFrm_BensImoveis final : public assets::AssetScreen {
    Q_OBJECT
public:
    explicit TFrm_BensImoveis(QWidget* parent = nullptr);
};

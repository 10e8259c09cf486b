#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace db {
class Dataset;
}

// "Duplicar Bem": writes a number of copies of one movable asset, each with its components
// and department history, and shows the source, its components and the components written.
class TFrm_ClonaDados final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ClonaDados(QWidget* parent = nullptr);

    // Loads the source asset and its components.
    void load(qint64 assetKey);
    // "Duplicar Bem".
    void duplicate();

    struct Outcome {
        int written = 0;
        int failed = 0;
    };
    const Outcome& lastRun() const { return m_last; }

private:
    db::Dataset* dataset(const QString& name, const QString& sql);

    QLineEdit* m_quantity;
    QProgressBar* m_progress;
    QPushButton* m_clona;
    QPushButton* m_fechar;
    db::Dataset* m_source;
    db::Dataset* m_components;
    db::Dataset* m_written;
    Outcome m_last;
};

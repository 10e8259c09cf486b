#pragma once

#include <QDialog>
#include <QStringList>

class QProgressBar;
class QPushButton;

// A schema upgrade screen: runs its fixed list of statements on the main connection, one
// by one, skipping every statement the server rejects.
class UpgradeScreen : public QDialog {
    Q_OBJECT
public:
    QPushButton* FBAtualiza;
    QProgressBar* Gauge1;
    QPushButton* FBSair;

    // Neither Esc nor the close box interrupts a run.
    void reject() override;

protected:
    // `checksAssetObjects`: after the run, the asset triggers and procedures are checked and
    // restored (list B).
    UpgradeScreen(const QString& caption, const QStringList& statements, bool checksAssetObjects,
                  QWidget* parent);
    // After its list, the screen also adds the tables of the program's own features that the
    // database lacks.
    bool m_addsOwnTables = false;

private:
    void runList();
    void reportAfterRun(const QString& seriousCause);
    QStringList m_statements;
    bool m_checksAssetObjects;
    bool m_running = false;
};

class TFrm_AtualizarBanco : public UpgradeScreen {
    Q_OBJECT
public:
    explicit TFrm_AtualizarBanco(QWidget* parent = nullptr);
};

class TFrm_AtualizarBanco2 : public UpgradeScreen {
    Q_OBJECT
public:
    explicit TFrm_AtualizarBanco2(QWidget* parent = nullptr);
};

#pragma once

#include <QDialog>

class QAction;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

// Empties every table but USUARIOS, protected by the maintenance password. On the day the
// program was built, the context item with the maker's name fills the password.
class TFrm_LimpaBancoGeral : public QDialog {
    Q_OBJECT
public:
    // `buildDate` is the main window's build-date field, "dd/mm/yyyy".
    TFrm_LimpaBancoGeral(const QString& buildDate, QWidget* parent = nullptr);

    QLineEdit* Senha;
    QPushButton* BitBtn1; // "Limpa Banco"
    QPushButton* BitBtn2; // "Fechar"
    QProgressBar* Gauge1;
    QMenu* PopupMenu1;    // the screen's context menu
    QAction* Empresa1;    // its only item, captioned with the maker's name

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clean();
    void fillPasswordOnBuildDay();

    QString m_buildDate;
    bool m_running = false;
};

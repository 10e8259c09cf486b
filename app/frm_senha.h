#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The login: identifies the user by code, checks the password, chooses the exercise, fills
// the session and extends the main window's title. Leaving it without a valid login ends
// the program.
class TFrm_Senha : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` owns the dialog and receives the title extension.
    explicit TFrm_Senha(QWidget* mainWindow);

    QLineEdit* Campo1;   // user code
    QLineEdit* CampoE4;  // user name found
    QLineEdit* Campo2;   // password
    QComboBox* Campo3;   // exercise
    QPushButton* Botao_Entrar;
    QPushButton* Botao_Cancelar;
    QLineEdit* CampoE5;  // user CPF found
    QLineEdit* SenhaCriptografada;
    QLineEdit* NivelCriptografado;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveCode();
    void enter();
    bool passwordMatches() const;
    // Writes the period, user and administrator flag into the session; true for an
    // administrator.
    bool fillSession();
};

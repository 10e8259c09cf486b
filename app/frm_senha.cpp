/*
 * Runs the login dialog. When the code field loses focus, the code is zero-padded and looked up in
 * USUARIOS, which fills the visible name and CPF and two hidden fields holding the stored password
 * and level in ciphered form. Entering compares the deciphered password with the typed one, writes
 * the period and user into the session, and appends them to the parent window's title. done() is
 * the one exit every close path goes through: without a found user and a matching password it ends
 * the program, otherwise it fills the session. Enter moves between controls through an event
 * filter, and a plain Esc clicks Cancel.
 */
#include "app/frm_senha.h"

#include "core/messages.h"
#include "core/profile.h"
#include "app/program.h"
#include "core/session.h"
#include "core/title_only.h"
#include "db/principal.h"
#include "util/routines.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Makes a field that only the code lookup fills. NoFocus keeps it out of both the Tab chain and
// the Enter chain that focusNextChild walks.
QLineEdit* readOnlyField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}
} // namespace

TFrm_Senha::TFrm_Senha(QWidget* mainWindow)
    : QDialog(mainWindow) {
    setObjectName(QStringLiteral("Frm_Senha"));
    showTitleOnly(this);
    setWindowTitle(QStringLiteral("Acesso ao Sistema"));

    Campo1 = new QLineEdit(this);
    Campo1->setObjectName(QStringLiteral("Campo1"));
    // At most four characters are typed. leaveCode pads the code to exactly four, so "7" is looked
    // up as "0007".
    Campo1->setMaxLength(4);
    CampoE4 = readOnlyField(this, "CampoE4");
    Campo2 = new QLineEdit(this);
    Campo2->setObjectName(QStringLiteral("Campo2"));
    Campo2->setEchoMode(QLineEdit::Password);
    Campo2->setStyleSheet(QStringLiteral("lineedit-password-character: 64;"));
    Campo3 = new QComboBox(this);
    Campo3->setObjectName(QStringLiteral("Campo3"));
    Campo3->setEditable(false);
    CampoE5 = readOnlyField(this, "CampoE5");
    SenhaCriptografada = readOnlyField(this, "SenhaCriptografada");
    // The hidden fields carry the ciphered values from leaveCode to passwordMatches and
    // fillSession.
    SenhaCriptografada->hide();
    NivelCriptografado = readOnlyField(this, "NivelCriptografado");
    NivelCriptografado->hide();
    Botao_Entrar = new QPushButton(QStringLiteral("&Entrar"), this);
    Botao_Entrar->setObjectName(QStringLiteral("Botao_Entrar"));
    // Neither button acts as a dialog default on Enter. The event filter turns Enter into a focus
    // move, even on a button.
    Botao_Entrar->setAutoDefault(false);
    Botao_Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Botao_Cancelar->setObjectName(QStringLiteral("Botao_Cancelar"));
    Botao_Cancelar->setAutoDefault(false);

    // Typed passwords are upper case, as the users registry stores them.
    connect(Campo2, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so the position is saved and restored so that
        // typing in the middle stays in place. textEdited is not emitted for setText, so the
        // handler does not call itself again.
        const int cursor = Campo2->cursorPosition();
        Campo2->setText(text.toUpper());
        Campo2->setCursorPosition(cursor);
    });
    connect(Botao_Entrar, &QPushButton::clicked, this, &TFrm_Senha::enter);
    connect(Botao_Cancelar, &QPushButton::clicked, this, [this] {
        // The program is ended before reject, so Cancel ends it even when done() finds a valid
        // user and password. login() then sees isEnding().
        program::end();
        reject();
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Código"), Campo1);
    form->addRow(QStringLiteral("Usuário"), CampoE4);
    form->addRow(QStringLiteral("CPF"), CampoE5);
    form->addRow(QStringLiteral("Senha"), Campo2);
    form->addRow(QStringLiteral("Mês/Ano"), Campo3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Botao_Entrar);
    buttons->addWidget(Botao_Cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(SenhaCriptografada);
    layout->addWidget(NivelCriptografado);
    CampoE4->setMinimumWidth(300);
    // The dialog takes its layout's size and cannot be resized. Its width comes from the 300-pixel
    // minimum on the name field.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The read-only fields are left out of the order; they cannot take focus anyway.
    setTabOrder(Campo1, Campo2);
    setTabOrder(Campo2, Campo3);
    setTabOrder(Campo3, Botao_Entrar);
    setTabOrder(Botao_Entrar, Botao_Cancelar);
    // The dialog sees every key first: Enter moves to the next control wherever it is typed.
    for (QWidget* child : {static_cast<QWidget*>(Campo1), static_cast<QWidget*>(Campo2),
                           static_cast<QWidget*>(Campo3), static_cast<QWidget*>(Botao_Entrar),
                           static_cast<QWidget*>(Botao_Cancelar)})
        child->installEventFilter(this);
}

// The exercise list is rebuilt and its first entry selected on every show. The dialog is then
// centred on the primary screen using its frame geometry, so the title bar is included; with no
// primary screen it stays where it is.
void TFrm_Senha::showEvent(QShowEvent* event) {
    setWindowTitle(profile().applicationTitle);
    Campo3->clear();
    Campo3->addItems(profile().exercises);
    Campo3->setCurrentIndex(0);
    Campo1->setFocus();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

// Esc is the Cancel button: it ends the program even after a right code and password.
void TFrm_Senha::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc is taken here. Esc with modifiers goes to QDialog, whose reject still passes
    // through done().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        Botao_Cancelar->click();
    else
        QDialog::keyPressEvent(event);
}

bool TFrm_Senha::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and keypad Enter are both consumed, so neither reaches the widget. Enter on a
        // button moves on without pressing it; Space or a click presses it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    } else if (watched == Campo1 && event->type() == QEvent::FocusOut) {
        // Tab, Enter (through focusNextChild) and mouse clicks all trigger the lookup. A
        // deactivated window or an opened popup does not, so the message box that leaveCode itself
        // may show does not start the lookup again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the focus (a message box) is not leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leaveCode();
    }
    // Any event not consumed above goes on to the usual handling.
    return QDialog::eventFilter(watched, event);
}

void TFrm_Senha::leaveCode() {
    // Empty text becomes "0000". Nothing is cut off, because the field never holds more than four
    // characters.
    const QString code = Campo1->text().rightJustified(4, QLatin1Char('0'));
    Campo1->setText(code);
    db::Row row;
    try {
        // The code is passed as a bound parameter. When the query fails, the message is shown and
        // the row stays empty.
        row = dmPrincipal->QuillonConnection.queryRow(
            QStringLiteral("SELECT USUARIO,SENHA,CPF,NIVEL FROM USUARIOS WHERE IDUSUARIO=?"),
            {code});
    } catch (const db::Error&) {
        showMessage(QStringLiteral("Atenção, não foi possível consultar o usuário no banco de dados."),
                    MessageService::Icon::Warning);
    }
    // A missing column gives an empty string. An unknown code or a failed query therefore clears
    // all four fields, and enter() then asks for a valid user.
    const auto field = [&row](int i) { return i < row.size() ? row[i].toText() : QString(); };
    CampoE4->setText(field(0));
    SenhaCriptografada->setText(field(1));
    CampoE5->setText(field(2));
    NivelCriptografado->setText(field(3));
}

bool TFrm_Senha::passwordMatches() const {
    // The stored password is deciphered with the profile's shift count and must equal the typed
    // text exactly. That text is already upper case because of the textEdited handler.
    return routines::decipher(SenhaCriptografada->text(), profile().shiftCount) == Campo2->text();
}

bool TFrm_Senha::fillSession() {
    Session& s = session();
    const QString period = Campo3->currentText();
    // Characters 0–1 of the exercise text are taken as the month and characters 3–6 as the year,
    // skipping the separator at index 2. A shorter or empty text gives shorter or empty parts.
    s.exerciseMonth = period.mid(0, 2);
    s.exerciseYear = period.mid(3, 4);
    s.userCode = Campo1->text();
    s.userName = CampoE4->text();
    s.userCpf = CampoE5->text();
    // Only a level that deciphers to exactly "ADMINISTRADOR" grants administrator rights; any
    // other value makes an ordinary user.
    s.administrator = routines::decipher(NivelCriptografado->text(), profile().shiftCount) ==
                      QStringLiteral("ADMINISTRADOR");
    return s.administrator;
}

void TFrm_Senha::enter() {
    // A click (or Alt+E) straight from the code field still looks the code up first.
    if (Campo1->hasFocus()) leaveCode();
    if (CampoE4->text().isEmpty()) {
        showMessage(QStringLiteral("Primeiro informe usuário válido!"));
        return;
    }
    // The dialog stays open with focus on the password, so another try is possible.
    if (!passwordMatches()) {
        showMessage(QStringLiteral("Atenção, senha inválida!"), MessageService::Icon::Warning);
        Campo2->setFocus();
        return;
    }
    // accept() passes through done(), which fills the session a second time with the same values.
    const bool administrator = fillSession();
    if (QWidget* mainWindow = parentWidget()) {
        const Session& s = session();
        // The parent's current title is extended in place, becoming "T - month/year | Usuário: CPF
        // - name", plus the administrator mark where it applies.
        QString title = mainWindow->windowTitle() + QStringLiteral(" - ") + s.exerciseMonth +
                        QLatin1Char('/') + s.exerciseYear + QStringLiteral(" | Usuário: ") +
                        s.userCpf + QStringLiteral(" - ") + s.userName;
        if (administrator) title += QStringLiteral("   * ADMINISTRADOR *   ");
        mainWindow->setWindowTitle(title);
    }
    // accept reaches done(), which checks the user and password once more.
    accept();
}

// Whatever closes the dialog: only a known user with the right password goes on.
void TFrm_Senha::done(int result) {
    // This runs for accept, reject, Esc and the window's close button alike. After Cancel, end()
    // may run a second time, which only sets the same flag and exits the event loops again.
    if (CampoE4->text().isEmpty() || !passwordMatches())
        program::end();
    else
        fillSession();
    QDialog::done(result);
}

/*
 * Empties the database through `cleanup::run`, passing both the typed password and the profile's
 * maintenance password. Callbacks drive the gauge and show its messages, and processEvents keeps
 * the screen painting during the run. The context menu's only item is captioned with the maker's
 * name each time the screen is shown. Choosing it fills in the password, but only when the
 * screen's build date equals today's short date. While the run is active the buttons are disabled
 * and `reject` is ignored.
 */
#include "app/frm_limpa_banco_geral.h"

#include "core/messages.h"
#include "core/profile.h"
#include "app/progress_gauge.h"
#include "db/cleanup.h"
#include "db/principal.h"
#include "util/routines.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrm_LimpaBancoGeral::TFrm_LimpaBancoGeral(const QString& buildDate, QWidget* parent)
    : QDialog(parent), m_buildDate(buildDate) {
    setObjectName(QStringLiteral("Frm_LimpaBancoGeral"));
    setWindowTitle(QStringLiteral("Limpa Banco de Dados"));
    // The Window palette colour is painted only because autoFillBackground is on.
    setAutoFillBackground(true);
    QPalette sky = palette();
    sky.setColor(QPalette::Window, QColor(0xa6, 0xca, 0xf0));
    setPalette(sky);

    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setStyleSheet(QStringLiteral("lineedit-password-character: 64;"));
    BitBtn1 = new QPushButton(QStringLiteral("Limpa Banco"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Auto-default is off on both buttons, so Enter in the password field triggers neither.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    Gauge1 = progressGauge(this, QColor(0xc0, 0xdc, 0xc0));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Empresa1 = PopupMenu1->addAction(QString());
    Empresa1->setObjectName(QStringLiteral("Empresa1"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in widget coordinates, and popup() needs global ones.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    auto* passwordRow = new QHBoxLayout;
    passwordRow->addStretch();
    passwordRow->addWidget(new QLabel(QStringLiteral("Senha"), this));
    passwordRow->addWidget(Senha);
    passwordRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(passwordRow);
    layout->addLayout(buttons);
    layout->addWidget(Gauge1);
    layout->addStretch();
    setMinimumSize(460, 220);

    connect(BitBtn1, &QPushButton::clicked, this, &TFrm_LimpaBancoGeral::clean);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    connect(Empresa1, &QAction::triggered, this, &TFrm_LimpaBancoGeral::fillPasswordOnBuildDay);
}

void TFrm_LimpaBancoGeral::showEvent(QShowEvent* event) {
    // The caption is set on each show, so it always reflects the current profile.
    Empresa1->setText(profile().makerName);
    QDialog::showEvent(event);
}

void TFrm_LimpaBancoGeral::fillPasswordOnBuildDay() {
    // Both values are compared as text, so a match needs shortDate to produce the same form as the
    // build-date field. On any other day nothing happens and no message is shown.
    if (m_buildDate == routines::shortDate(QDate::currentDate()))
        Senha->setText(profile().maintenancePassword);
}

void TFrm_LimpaBancoGeral::clean() {
    m_running = true;
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    cleanup::Callbacks callbacks;
    // The callback resets the gauge to zero with the new maximum at the start of each run, so
    // nothing is kept from an earlier run.
    callbacks.start = [this](int maximum) {
        Gauge1->setMaximum(maximum);
        Gauge1->setValue(0);
        QApplication::processEvents();
    };
    callbacks.step = [this](int position) {
        Gauge1->setValue(position);
        QApplication::processEvents();
    };
    callbacks.message = [](const QString& text) {
        // Only the exact text "concluido" is shown as information; every other message is shown as
        // a warning.
        showMessage(text, text == QStringLiteral("concluido") ? MessageService::Icon::Information
                                                               : MessageService::Icon::Warning);
    };
    try {
        // The password check happens inside cleanup::run, which receives both the typed and the
        // expected value.
        cleanup::run(dmPrincipal->QuillonConnection, Senha->text(), profile().maintenancePassword, callbacks);
    } catch (const db::Error& e) {
        // The table list itself could not be read: nothing was deleted.
        const QString cause = db::causeText(e, dmPrincipal->QuillonConnection.database());
        showMessage(QStringLiteral("Atenção, não foi possível ler a lista de tabelas do banco de dados%1; "
                                   "nada foi excluído.")
                        .arg(cause.isEmpty() ? QString() : QStringLiteral(": ") + cause),
                    MessageService::Icon::Error);
    }
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    m_running = false;
}

void TFrm_LimpaBancoGeral::reject() {
    if (!m_running) QDialog::reject();
}

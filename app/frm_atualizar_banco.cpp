/*
 * Runs one fixed list of schema statements through `upgrades::runStatements`, moving the gauge and
 * keeping events flowing at each step. Afterwards, list A's screen adds the program's own tables
 * and list B's screen checks the asset objects. `reportAfterRun` then shows the first serious
 * failure, or the objects still missing. While a run is in progress the buttons are disabled and
 * `reject` is ignored, because processEvents would otherwise let the dialog close or start a
 * second run mid-list.
 */
#include "app/frm_atualizar_banco.h"

#include "app/progress_gauge.h"
#include "core/messages.h"
#include "db/own_tables.h"
#include "db/principal.h"
#include "db/upgrades.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

UpgradeScreen::UpgradeScreen(const QString& caption, const QStringList& statements,
                             bool checksAssetObjects, QWidget* parent)
    : QDialog(parent), m_statements(statements), m_checksAssetObjects(checksAssetObjects) {
    setWindowTitle(caption);
    FBAtualiza = new QPushButton(QStringLiteral("Atualizar Banco de Dados"), this);
    FBAtualiza->setObjectName(QStringLiteral("FBAtualiza"));
    // Without auto-default, pressing Enter in the dialog does not start a run.
    FBAtualiza->setAutoDefault(false);
    Gauge1 = progressGauge(this, QColor(0xff, 0x00, 0x00));
    FBSair = new QPushButton(QStringLiteral("Fechar"), this);
    FBSair->setObjectName(QStringLiteral("FBSair"));
    FBSair->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FBAtualiza);
    layout->addWidget(Gauge1);
    layout->addWidget(FBSair);
    setMinimumWidth(420);
    connect(FBAtualiza, &QPushButton::clicked, this, &UpgradeScreen::runList);
    connect(FBSair, &QPushButton::clicked, this, &QDialog::close);
}

// The bar keeps its position from an earlier run and stops at its maximum.
void UpgradeScreen::runList() {
    m_running = true;
    FBAtualiza->setEnabled(false);
    FBSair->setEnabled(false);
    // The maximum is the statement count. Clamping in the progress callback keeps a repeated run
    // at the end: after a first run of 30 statements leaves the bar at 30, a second run stays at
    // 30.
    Gauge1->setMaximum(int(m_statements.size()));
    const int start = Gauge1->value();
    // Statements refused because their object is (or is not) there are expected; a lost
    // connection, a read-only file or a full disk is not, and is said at the end.
    QString seriousCause;
    db::Connection& connection = dmPrincipal->QuillonConnection;
    upgrades::runStatements(
        connection, m_statements,
        [this, start](int step, int) {
            Gauge1->setValue(qMin(start + step, Gauge1->maximum()));
            QApplication::processEvents();
        },
        [&](const db::Error& e) {
            if (seriousCause.isEmpty()) seriousCause = db::causeText(e, connection.database());
        });
    if (m_addsOwnTables) {
        // Like the list's statements, a failure is skipped: each feature adds what it needs
        // again when it is first used.
        try {
            upgrades::addOwnTables(connection);
        } catch (const db::Error&) {
        }
    }
    // The buttons are re-enabled only after the report, so the user cannot close or rerun the
    // dialog while the report is showing.
    reportAfterRun(seriousCause);
    FBAtualiza->setEnabled(true);
    FBSair->setEnabled(true);
    m_running = false;
}

void UpgradeScreen::reportAfterRun(const QString& seriousCause) {
    // A serious failure suppresses the asset check, since the connection or the file may be
    // unusable.
    if (!seriousCause.isEmpty()) {
        showMessage(QStringLiteral("Atenção, a atualização do banco de dados não pôde ser concluída: "
                                   "%1. Corrija e execute a atualização novamente.")
                        .arg(seriousCause),
                    MessageService::Icon::Error);
        return;
    }
    if (!m_checksAssetObjects) return;
    QStringList missing;
    try {
        // This returns the names of the objects that are still missing; an empty list means
        // nothing needs to be reported.
        missing = upgrades::ensureAssetObjects(dmPrincipal->QuillonConnection);
    } catch (const db::Error& e) {
        const QString cause = db::causeText(e, dmPrincipal->QuillonConnection.database());
        // The cause is appended with ": " only when there is one, so an empty cause leaves a plain
        // sentence.
        showMessage(QStringLiteral("Atenção, não foi possível conferir os gatilhos e procedimentos "
                                   "do banco de dados%1.")
                        .arg(cause.isEmpty() ? QString() : QStringLiteral(": ") + cause),
                    MessageService::Icon::Error);
        return;
    }
    if (missing.isEmpty()) return;
    showMessage(QStringLiteral("Atenção, a atualização não conseguiu criar ou ativar: %1. Sem eles "
                               "o valor atual, a classificação e o departamento dos bens não são "
                               "mantidos. Execute \"Atualizar Banco de Dados II\" novamente; se "
                               "persistir, procure o suporte.")
                    .arg(missing.join(QStringLiteral(", "))),
                MessageService::Icon::Error);
}

void UpgradeScreen::reject() {
    if (!m_running) QDialog::reject();
}

TFrm_AtualizarBanco::TFrm_AtualizarBanco(QWidget* parent)
    : UpgradeScreen(QStringLiteral("Atualizar Banco de Dados"), upgrades::listA(), false, parent) {
    setObjectName(QStringLiteral("Frm_AtualizarBanco"));
    // The flag is set after the base constructor; runList reads it only later, when the button is
    // clicked.
    m_addsOwnTables = true;
}

TFrm_AtualizarBanco2::TFrm_AtualizarBanco2(QWidget* parent)
    : UpgradeScreen(QStringLiteral("Atualizar Banco de Dados II"), upgrades::listB(), true, parent) {
    setObjectName(QStringLiteral("Frm_AtualizarBanco2"));
}

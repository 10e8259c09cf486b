#include "app/frm_atualizar_banco.h"

#include "app/progress_gauge.h"
#include "db/own_tables.h"
#include "db/principal.h"
#include "db/upgrades.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

UpgradeScreen::UpgradeScreen(const QString& caption, const QStringList& statements, QWidget* parent)
    : QDialog(parent), m_statements(statements) {
    setWindowTitle(caption);
    FBAtualiza = new QPushButton(QStringLiteral("Atualizar Banco de Dados"), this);
    FBAtualiza->setObjectName(QStringLiteral("FBAtualiza"));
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
    Gauge1->setMaximum(int(m_statements.size()));
    const int start = Gauge1->value();
    upgrades::runStatements(dmPrincipal->QuillonConnection, m_statements, [this, start](int step, int) {
        Gauge1->setValue(qMin(start + step, Gauge1->maximum()));
        QApplication::processEvents();
    });
    if (m_addsOwnTables) {
        // Like the list's statements, a failure is skipped: each feature adds what it needs
        // again when it is first used.
        try {
            upgrades::addOwnTables(dmPrincipal->QuillonConnection);
        } catch (const db::Error&) {
        }
    }
    FBAtualiza->setEnabled(true);
    FBSair->setEnabled(true);
    m_running = false;
}

void UpgradeScreen::reject() {
    if (!m_running) QDialog::reject();
}

TFrm_AtualizarBanco::TFrm_AtualizarBanco(QWidget* parent)
    : UpgradeScreen(QStringLiteral("Atualizar Banco de Dados"), upgrades::listA(), parent) {
    setObjectName(QStringLiteral("Frm_AtualizarBanco"));
    m_addsOwnTables = true;
}

TFrm_AtualizarBanco2::TFrm_AtualizarBanco2(QWidget* parent)
    : UpgradeScreen(QStringLiteral("Atualizar Banco de Dados II"), upgrades::listB(), parent) {
    setObjectName(QStringLiteral("Frm_AtualizarBanco2"));
}

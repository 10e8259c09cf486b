/*
 * Builds the "Duplicar Bem" dialog. It sets up three datasets: the source asset, its components,
 * and the components written by the last run. A grid shows each one, under a quantity field and a
 * progress bar. load() opens the source and component datasets for one asset key, and duplicate()
 * depends on it, since it refuses when the source is closed or empty. duplicate() checks the
 * quantity and asks for confirmation. It then hands the copies to assets::AssetCopier in batches,
 * adds the written and refused counts into m_last, and reopens the written-components dataset over
 * the key range from the first copy written to the last.
 */
#include "assets/frm_clona_dados.h"

#include "assets/asset_copy.h"
#include "core/messages.h"
#include "db/dataset.h"
#include "db/principal.h"
#include "registry/db_grid.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

using Warn = MessageService::Icon;

namespace {

// Opening of every refusal message in duplicate(); the reason, when there is one, follows after a
// line break.
const QString kCancelled = QStringLiteral("Atenção, procedimento cancelado!");

// The grid is created without a parent; the layout it is added to in the constructor makes it a
// child of the dialog.
registry::DbGrid* gridOver(db::Dataset* d, const QString& name,
                           const QList<db::DatasetModel::ColumnSpec>& columns) {
    auto* grid = new registry::DbGrid;
    grid->setObjectName(name);
    grid->setDataset(d, columns);
    grid->setMinimumHeight(120);
    return grid;
}

} // namespace

TFrm_ClonaDados::TFrm_ClonaDados(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrm_ClonaDados"));
    setWindowTitle(QStringLiteral("Duplicar Bem"));

    // The source and component statements both take :UM, the asset key that load() binds to each
    // of them.
    m_source = dataset(QStringLiteral("cdsDados"),
                       QStringLiteral("SELECT IDBEMM, BEM, TOMBAMENTO, N_VALORATUAL FROM "
                                      "BENSMOVEIS WHERE IDBEMM=:UM"));
    m_components = dataset(QStringLiteral("cdsComponentes"),
                           QStringLiteral("SELECT IDBEMM, REGISTRO, DESCRICAO, D_AQUISICAO, "
                                          "D_GARANTIA FROM COMPONENTESBM WHERE IDBEMM=:UM "
                                          "ORDER BY REGISTRO"));
    // The components written by the last run: those of the copies' key range.
    m_written = dataset(QStringLiteral("cdsGravados"),
                        QStringLiteral("SELECT IDBEMM, REGISTRO, DESCRICAO FROM COMPONENTESBM "
                                       "WHERE IDBEMM BETWEEN :UM AND :DOIS ORDER BY IDBEMM, "
                                       "REGISTRO"));

    // Starts at "0", which parses as whole. A quantity of 0 passes every check and, after
    // confirmation, writes nothing and reports 0 written and 0 refused with the information icon.
    m_quantity = new QLineEdit(QStringLiteral("0"));
    m_quantity->setObjectName(QStringLiteral("EQuantidade"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setValue(0);
    m_clona = new QPushButton(QStringLiteral("Duplicar Bem"));
    m_clona->setObjectName(QStringLiteral("BotaoClona"));
    // Neither button is auto-default, so pressing Enter in the quantity field presses neither of
    // them.
    m_clona->setAutoDefault(false);
    m_fechar = new QPushButton(QStringLiteral("Fechar"));
    m_fechar->setObjectName(QStringLiteral("BotaoFechar"));
    m_fechar->setAutoDefault(false);
    connect(m_clona, &QPushButton::clicked, this, &TFrm_ClonaDados::duplicate);
    // "Fechar" closes the dialog by accepting it, not by rejecting it.
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Quantidade"));
    label->setBuddy(m_quantity);
    top->addWidget(label);
    top->addWidget(m_quantity);
    top->addWidget(m_clona);
    top->addWidget(m_fechar);
    top->addStretch();

    const QString code = QStringLiteral("Código");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_progress);
    layout->addWidget(gridOver(m_source, QStringLiteral("DBGrid1"),
                               {{QStringLiteral("IDBEMM"), code},
                                {QStringLiteral("BEM"), QStringLiteral("Bem")},
                                {QStringLiteral("TOMBAMENTO"), QStringLiteral("Tombamento")},
                                {QStringLiteral("N_VALORATUAL"), QStringLiteral("Valor Atual")}}));
    layout->addWidget(gridOver(m_components, QStringLiteral("DBGrid2"),
                               {{QStringLiteral("REGISTRO"), QStringLiteral("Registro")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                                {QStringLiteral("D_AQUISICAO"), QStringLiteral("Aquisição")},
                                {QStringLiteral("D_GARANTIA"), QStringLiteral("Garantia")}}));
    layout->addWidget(gridOver(m_written, QStringLiteral("DBGrid3"),
                               {{QStringLiteral("IDBEMM"), code},
                                {QStringLiteral("REGISTRO"), QStringLiteral("Registro")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}}));
    resize(640, 560);
}

// Each of the three datasets gets both formats, whatever columns its statement selects.
// N_VALORATUAL shows as money with two decimals, and REGISTRO shows as six digits with leading
// zeros, so record 7 reads 000007.
db::Dataset* TFrm_ClonaDados::dataset(const QString& name, const QString& sql) {
    auto* d = new db::Dataset(this);
    d->setObjectName(name);
    d->setCommandText(sql);
    d->fieldSettings(QStringLiteral("N_VALORATUAL")).displayFormat =
        QStringLiteral("###,###,##0.00");
    d->fieldSettings(QStringLiteral("REGISTRO")).displayFormat = QStringLiteral("000000");
    return d;
}

// Each dataset is closed before the key is rebound, so reopening reads the new asset. m_written is
// left alone and keeps the list from the previous run.
void TFrm_ClonaDados::load(qint64 assetKey) {
    for (db::Dataset* d : {m_source, m_components}) {
        d->close();
        d->setParam(QStringLiteral("UM"), assetKey);
        d->open();
    }
}

// The checks run in a fixed order. "", "2,5" or "abc" fail the whole-number parse first. An
// unloaded source comes next. "-3" parses as whole, gets past the source check and is then refused
// as negative.
void TFrm_ClonaDados::duplicate() {
    bool whole = false;
    const qint64 quantity = m_quantity->text().trimmed().toLongLong(&whole);
    if (!whole) {
        showMessage(kCancelled + QStringLiteral("\nInforme quantidade Válida."), Warn::Warning);
        return;
    }
    if (!m_source->isActive() || m_source->isEmpty()) {
        showMessage(kCancelled + QStringLiteral("\nInforme Bem móvel para Duplicar."),
                    Warn::Warning);
        return;
    }
    if (quantity < 0) {
        showMessage(kCancelled + QStringLiteral("\nA quantidade não pode ser negativa."),
                    Warn::Warning);
        return;
    }
    // Answering no is reported with the same cancellation message, without a reason line.
    if (!askYesNo(QStringLiteral("Confirma a Duplicação ?"), false)) {
        showMessage(kCancelled, Warn::Warning);
        return;
    }

    // Both buttons stay disabled for the run, because processEvents in the loop delivers clicks
    // that could start a second run or close the dialog mid-run. They are enabled again only after
    // the final message.
    m_clona->setEnabled(false);
    m_fechar->setEnabled(false);
    // QProgressBar takes int, so the range is clamped to INT_MAX. A larger quantity still runs
    // every copy, but the bar stops at its maximum.
    m_progress->setRange(0, int(std::min<qint64>(quantity, INT_MAX)));
    m_progress->setValue(0);
    // Cleared so that lastRun() reports only this run.
    m_last = {};
    const qint64 source = m_source->value(QStringLiteral("IDBEMM")).toInt();
    std::optional<qint64> first, last;
    // Held in an optional so that a connection failure in the constructor leaves it empty. The
    // loop then never runs, and the whole quantity is counted as refused.
    std::optional<assets::AssetCopier> copier;
    try {
        copier.emplace(dmPrincipal->QuillonConnection);
    } catch (const std::exception&) {
        m_last.failed = int(quantity);
    }
    // Copies go in batches that share a commit (each copy still whole or not at all), so
    // the bar moves and the window answers between batches.
    constexpr qint64 batchSize = 50;
    // Example: a quantity of 120 runs batches of 50, 50 and 20, and the bar reads 50, 100 and then
    // 120.
    for (qint64 done = 0; copier && done < quantity;) {
        const int count = int(std::min(batchSize, quantity - done));
        try {
            const assets::AssetCopier::Batch b = copier->copy(source, count);
            // first is taken from the first batch that wrote anything. last is moved on by every
            // writing batch, so together they span all copies written. Batches that wrote nothing
            // leave both unchanged.
            if (b.written && !first) first = b.firstKey;
            if (b.written) last = b.lastKey;
            m_last.written += b.written;
            m_last.failed += b.failed;
        } catch (const std::exception&) {
            m_last.failed += count; // the batch's statement failed: none of it is stored
        }
        done += count;
        m_progress->setValue(int(std::min<qint64>(done, INT_MAX)));
        m_progress->repaint();
        QApplication::processEvents();
    }
    // When nothing was written, the written list is not reopened and still shows the earlier run's
    // rows.
    if (first) {
        try {
            m_written->close();
            m_written->setParam(QStringLiteral("UM"), *first);
            m_written->setParam(QStringLiteral("DOIS"), *last);
            m_written->open();
        } catch (const std::exception&) {
            // the copies are stored; only the list of what was written stays empty
        }
    }
    const QString counts =
        QStringLiteral("\nCópias gravadas: %1. Cópias recusadas pelo banco de dados: %2.")
            .arg(m_last.written)
            .arg(m_last.failed);
    // The warning icon is used as soon as any copy was refused; otherwise the information icon is
    // used.
    showMessage(QStringLiteral("Importado dados do Móvel") + counts,
                m_last.failed ? Warn::Warning : Warn::Information);
    m_clona->setEnabled(true);
    m_fechar->setEnabled(true);
}

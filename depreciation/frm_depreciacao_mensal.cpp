/*
 * Builds the monthly depreciation dialog and the menu entry points around the run functions. The
 * dialog previews a month through preview and keeps the plan in m_plan until the month or type
 * changes. process hands that plan to post, and undo calls undoLast. Both changes go through
 * changeRegister, which locks the screen with setBusy, streams progress into the gauge and
 * refreshes the last-run label. showDepreciationReport checks that a month was posted before
 * opening its listing.
 */
#include "depreciation/frm_depreciacao_mensal.h"

#include "core/messages.h"
#include "core/screen_host.h"
#include "core/session.h"
#include "db/principal.h"
#include "reports/catalogue.h"
#include "reports/report_runner.h"
#include "util/format.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace depreciation;

namespace {

// Every query of this screen goes through the principal data module's single connection.
db::Connection& connection() {
    return dmPrincipal->QuillonConnection;
}

QString money(Money m) {
    return fmt::formatMoney(m, QStringLiteral("###,###,##0.00"));
}
QString count(qint64 n) {
    return fmt::formatInteger(n, QStringLiteral("###,###,##0"));
}

QLineEdit* monthEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setInputMask(QStringLiteral("99/9999"));
    edit->setFixedWidth(80);
    return edit;
}

// Auto-default is off so that a focused button does not take over Enter; only BVisualizar, made
// default in the constructor, answers it.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void warn(const QString& text) {
    showMessage(text, MessageService::Icon::Warning);
}

} // namespace

TFrm_DepreciacaoMensal::TFrm_DepreciacaoMensal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm_DepreciacaoMensal"));
    setWindowTitle(QStringLiteral("Depreciação Mensal"));
    EMes = monthEdit(this);
    EMes->setObjectName(QStringLiteral("EMes"));
    CTipo = new QComboBox(this);
    CTipo->setObjectName(QStringLiteral("CTipo"));
    CTipo->setMinimumWidth(320);
    LUltimo = new QLabel(this);
    LUltimo->setObjectName(QStringLiteral("LUltimo"));
    LUltimo->setWordWrap(true);
    LPrevia = new QLabel(this);
    LPrevia->setObjectName(QStringLiteral("LPrevia"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    BVisualizar = button(QStringLiteral("&Visualizar"), "BVisualizar", this);
    BProcessar = button(QStringLiteral("&Processar"), "BProcessar", this);
    BDesfazer = button(QStringLiteral("&Desfazer Último Mês"), "BDesfazer", this);
    BRelatorio = button(QStringLiteral("&Relatório"), "BRelatorio", this);
    BFechar = button(QStringLiteral("&Fechar"), "BFechar", this);
    BVisualizar->setDefault(true); // Enter in the month field shows the preview

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Mês de Competência (MM/AAAA)"), EMes);
    form->addRow(QStringLiteral("Tipo de Lançamento do Bem"), CTipo);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BVisualizar, BProcessar, BDesfazer, BRelatorio, BFechar})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LUltimo);
    layout->addWidget(LPrevia);
    layout->addWidget(Gauge1);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    connect(BVisualizar, &QPushButton::clicked, this, [this] { showPreview(); });
    connect(BProcessar, &QPushButton::clicked, this, &TFrm_DepreciacaoMensal::process);
    connect(BDesfazer, &QPushButton::clicked, this, &TFrm_DepreciacaoMensal::undo);
    connect(BRelatorio, &QPushButton::clicked, this, &TFrm_DepreciacaoMensal::openReport);
    connect(BFechar, &QPushButton::clicked, this, &QDialog::close);
    // A preview belongs to the month and type it was made for.
    connect(EMes, &QLineEdit::textEdited, this, [this] {
        m_plan.reset();
        LPrevia->clear();
    });
    connect(CTipo, &QComboBox::currentIndexChanged, this, [this] {
        m_plan.reset();
        LPrevia->clear();
    });

    // Each item shows the code padded to three digits, so code 7 gives "007 - " followed by the
    // name. The bare code is kept as item data for showPreview.
    for (const EntryType& t : depreciationTypes(connection()))
        CTipo->addItem(QString::number(t.code).rightJustified(3, u'0') + QStringLiteral(" - ") +
                           t.name,
                       t.code);
    // depreciationTypes, refresh and nextMonth may throw db::Error. The constructor lets it escape
    // to runDepreciationScreen, which reports it.
    refresh();
    // The month a new run may take; with none run yet, the month before this one.
    const std::optional<QDate> next = nextMonth(connection());
    EMes->setText(monthText(next.value_or(QDate::currentDate().addMonths(-1))));
    EMes->setFocus();
    EMes->selectAll();
}

// Shows the latest run, or that none exists, and enables the undo button only when there is a run
// to take back.
void TFrm_DepreciacaoMensal::refresh() {
    const std::optional<RunRecord> last = lastRun(connection());
    LUltimo->setText(
        last ? QStringLiteral("Último mês processado: %1 (%2 bens, total %3), em %4 por %5")
                   .arg(monthText(last->month), count(last->assets), money(last->total),
                        fmt::date(last->when.date()) + u' ' +
                            last->when.time().toString(QStringLiteral("hh:mm")),
                        last->who)
             : QStringLiteral("Nenhum mês processado."));
    BDesfazer->setEnabled(last.has_value());
}

// Shared by showPreview and openReport. It warns and returns focus to the month field when the
// text is not a month, so callers just stop on nullopt.
std::optional<QDate> TFrm_DepreciacaoMensal::typedMonth() {
    const std::optional<QDate> month = parseMonth(EMes->text());
    if (!month) {
        warn(QStringLiteral("Atenção, informe o mês de competência no formato MM/AAAA!"));
        EMes->setFocus();
    }
    return month;
}

// The previous plan is dropped first, so a failed preview never leaves an older month's plan
// behind for process. Returns whether a plan is now held.
bool TFrm_DepreciacaoMensal::showPreview() {
    m_plan.reset();
    LPrevia->clear();
    const std::optional<QDate> month = typedMonth();
    if (!month) return false;
    if (CTipo->currentIndex() < 0) {
        warn(QStringLiteral("Atenção, cadastre primeiro um Tipo de Lançamento do Bem do tipo "
                            "\"1- Depreciação\"!"));
        return false;
    }
    // On every path the wait cursor is restored before any warning, so the message box is not
    // shown under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Throws Refused when the month is already posted or out of order, or when the type is not
        // a depreciation type.
        m_plan = preview(connection(), *month, CTipo->currentData().toInt());
        QApplication::restoreOverrideCursor();
    } catch (const Refused& e) {
        QApplication::restoreOverrideCursor();
        warn(e.text());
        return false;
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        warn(failureText(e));
        return false;
    }
    LPrevia->setText(
        QStringLiteral("Depreciação de %1: %2 bens, total %3")
            .arg(monthText(m_plan->month), count(m_plan->items.size()), money(m_plan->total)));
    return true;
}

void TFrm_DepreciacaoMensal::process() {
    // Without a current plan, the preview is made now. If it fails, its warning has been shown and
    // nothing is posted.
    if (!m_plan && !showPreview()) return;
    const Plan plan = *m_plan;
    if (!askYesNo(QStringLiteral("Confirma a depreciação de %1: %2 bens, total %3 ?")
                      .arg(monthText(plan.month), count(plan.items.size()), money(plan.total)),
                  false))
        return;
    // The user's CPF and name, joined by " - ", are recorded as DIGITADO on the run and on every
    // entry it posts.
    const QString stamp = session().userCpf + QStringLiteral(" - ") + session().userName;
    // Passing &plan makes post recompute the month inside its transaction and refuse if the asset
    // count or total differ from what was confirmed.
    const std::optional<RunRecord> run = changeRegister([&] {
        return post(
            connection(), plan.month, plan.entryType, stamp,
            [this](int done, int total) { progressTo(done, total); }, &plan);
    });
    if (!run) return;
    // The field moves to the month after the one posted, the only one checkMonth accepts next:
    // posting 03/2027 gives 04/2027.
    EMes->setText(monthText(run->month.addMonths(1)));
    showMessage(QStringLiteral("Depreciação de %1 lançada: %2 bens, total %3.")
                    .arg(monthText(run->month), count(run->assets), money(run->total)));
    if (askYesNo(QStringLiteral("Deseja visualizar o Relatório da Depreciação Mensal ?")))
        showDepreciationReport(run->month);
}

// The last run is read before the confirmation so the question can name its month, count and
// total. undoLast reads it again inside its own transaction.
void TFrm_DepreciacaoMensal::undo() {
    std::optional<RunRecord> last;
    try {
        last = lastRun(connection());
    } catch (const db::Error& e) {
        warn(failureText(e));
        return;
    }
    if (!last) {
        warn(QStringLiteral("Atenção, nenhuma depreciação foi processada!"));
        return;
    }
    if (!askYesNo(
            QStringLiteral("Confirma desfazer a depreciação de %1 (%2 lançamentos, total %3) ?")
                .arg(monthText(last->month), count(last->assets), money(last->total)),
            false))
        return;
    const std::optional<RunRecord> run = changeRegister([&] {
        return undoLast(connection(), [this](int done, int total) { progressTo(done, total); });
    });
    if (!run) return;
    // The undone month goes back into the field, since it is now the month the next run must take.
    EMes->setText(monthText(run->month));
    showMessage(QStringLiteral("Depreciação de %1 desfeita.").arg(monthText(run->month)));
}

// A posting or an undo: the screen is locked while it runs, and afterwards (done or
// refused) shows the register as it now stands; nothing when it was refused.
std::optional<RunRecord> TFrm_DepreciacaoMensal::changeRegister(
    const std::function<RunRecord()>& change) {
    // Locks the controls and shows the wait cursor. Every path below unlocks before warning, so
    // the message box appears with the cursor restored.
    setBusy(true);
    try {
        const RunRecord run = change();
        setBusy(false);
        m_plan.reset();
        LPrevia->clear();
        refresh();
        return run;
    } catch (const Refused& e) {
        setBusy(false);
        warn(e.text());
    } catch (const db::Error& e) {
        setBusy(false);
        warn(failureText(e));
    }
    return std::nullopt;
}

void TFrm_DepreciacaoMensal::openReport() {
    // Uses the typed month, not the last run's; showDepreciationReport warns about a month with no
    // run.
    if (const std::optional<QDate> month = typedMonth()) showDepreciationReport(*month);
}

// m_busy is what reject checks, so Esc and closing are refused while a change is underway.
void TFrm_DepreciacaoMensal::setBusy(bool busy) {
    m_busy = busy;
    for (QWidget* w : std::initializer_list<QWidget*>{EMes, CTipo, BVisualizar, BProcessar,
                                                      BDesfazer, BRelatorio, BFechar})
        w->setEnabled(!busy);
    if (!busy) BDesfazer->setEnabled(true);
    if (busy) Gauge1->setValue(0);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFrm_DepreciacaoMensal::progressTo(int done, int total) {
    // At least 1, since a QProgressBar whose minimum and maximum are both 0 shows a busy indicator
    // instead of a fill. A run with no assets keeps an empty bar.
    Gauge1->setMaximum(std::max(total, 1));
    Gauge1->setValue(done);
    // Repaints the gauge during the long database work without handling clicks or keys, so no
    // other button can start a second change meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The window cannot be closed while a month is being posted or taken back.
void TFrm_DepreciacaoMensal::reject() {
    if (!m_busy) QDialog::reject();
}

// Looks for the month in DEPRECIACOES first, so an unposted month gets a warning instead of an
// empty report.
void showDepreciationReport(const QDate& month) {
    try {
        const db::Row run = connection().queryRow(
            QStringLiteral("SELECT 1 FROM DEPRECIACOES WHERE COMPETENCIA = ?"), {month});
        if (run.isEmpty()) {
            warn(QStringLiteral("Atenção, a depreciação de %1 não foi processada!")
                     .arg(monthText(month)));
            return;
        }
    } catch (const db::Error& e) {
        warn(failureText(e));
        return;
    }
    const rpt::Listing& listing = rpt::depreciationListing();
    // Stores the listing's title in the session, which runDepreciationReport uses as its dialog
    // title. It then runs the listing with the month text as its parameter and the heading filled
    // with that month.
    session().reportTitle = listing.title;
    rpt::runListing(listing, monthText(month), listing.parameterHeading.arg(monthText(month)));
}

void runDepreciationScreen() {
    if (!session().administrator) {
        warn(QStringLiteral("Atenção, procedimento permitido somente ao Administrador!"));
        return;
    }
    try {
        // The constructor reads the database, so its db::Error is reported here and the screen is
        // not shown.
        TFrm_DepreciacaoMensal screen;
        execModal(screen);
    } catch (const db::Error& e) {
        warn(failureText(e));
    }
}

void runDepreciationReport() {
    std::optional<RunRecord> last;
    try {
        // The last run only prefills the month field; a db::Error here ends the command with a
        // warning.
        last = lastRun(connection());
    } catch (const db::Error& e) {
        warn(failureText(e));
        return;
    }
    QDialog ask;
    ask.setObjectName(QStringLiteral("Frm_PorCompetencia"));
    ask.setWindowTitle(session().reportTitle);
    QLineEdit* month = monthEdit(&ask);
    month->setObjectName(QStringLiteral("EMes"));
    if (last) month->setText(monthText(last->month));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    auto* form = new QFormLayout(&ask);
    form->addRow(QStringLiteral("Mês de Competência (MM/AAAA)"), month);
    form->addRow(box);
    // OK closes the dialog only when the text is a month, so the dereference of parseMonth after
    // execModal never meets nullopt.
    QObject::connect(box, &QDialogButtonBox::accepted, &ask, [&] {
        if (parseMonth(month->text()))
            ask.accept();
        else
            warn(QStringLiteral("Atenção, informe o mês de competência no formato MM/AAAA!"));
    });
    QObject::connect(box, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    month->setFocus();
    if (execModal(ask) != QDialog::Accepted) return;
    showDepreciationReport(*parseMonth(month->text()));
}

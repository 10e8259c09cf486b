/*
 * Wraps a modal QProgressDialog for work done on the user-interface thread. The worker calls
 * update with its position; at most every 50 ms that sets the maximum and value, lets the event
 * loop run, and reports whether Cancel was pressed.
 */
#include "reports/progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace rpt {

Progress::Progress(const QString& text, QWidget* parent)
    : m_dialog(std::make_unique<QProgressDialog>(text, QStringLiteral("Cancelar"), 0, 0, parent)) {
    m_dialog->setWindowTitle(QStringLiteral("Aguarde"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(500);
    // Reaching the maximum neither resets nor hides the box; it goes away when the Progress is
    // destroyed.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
    m_sinceEvents.start();
}

Progress::~Progress() = default;

bool Progress::update(int value, int maximum) {
    // Painting costs more than the work between two calls: look at events every 50 ms.
    if (m_sinceEvents.elapsed() < 50) return !m_dialog->wasCanceled();
    m_sinceEvents.restart();
    if (m_dialog->maximum() != maximum) m_dialog->setMaximum(maximum);
    m_dialog->setValue(maximum == 0 ? 0 : qMin(value, maximum));
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

} // namespace rpt

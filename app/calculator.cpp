#include "app/calculator.h"

#include "app/program.h"
#include "core/messages.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

const QStringList& Calculator::candidates() {
    static const QStringList names = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                      QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"),
                                      QStringLiteral("xcalc")};
    return names;
}

// The started program runs detached; its process entry tells whether it is still open
// (an exited one that nobody reaped yet shows state "Z").
bool Calculator::isRunning() const {
    if (m_pid <= 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() && line.at(end + 2) != 'Z';
}

void Calculator::start() {
    if (isRunning()) {
        showMessage(QStringLiteral("Calculadora não disponível"));
        return;
    }
    QString program;
    for (const QString& name : candidates()) {
        program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) break;
    }
    if (program.isEmpty()) {
        showMessage(QStringLiteral("Atenção, nenhuma calculadora está instalada neste computador "
                                   "(gnome-calculator, kcalc, galculator, qalculate-gtk ou xcalc)."),
                    MessageService::Icon::Warning);
        return;
    }
    m_pid = 0;
    QProcess calculator;
    calculator.setProgram(program);
    // The program keeps these signals blocked for itself; the calculator must hear them.
    calculator.setChildProcessModifier([] { program::unblockSystemRequests(); });
    if (!calculator.startDetached(&m_pid))
        showMessage(QStringLiteral("Atenção, não foi possível iniciar a calculadora."),
                    MessageService::Icon::Warning);
}

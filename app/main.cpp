#include "app/startup.h"
#include "registry/registry_commands.h"
#include "reports/report_commands.h"
#include "transfers/autorizacoes_transf.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessara"));
    startup::installTranslations(app);
    registerRegistryCommands();
    registerReportCommands();
    transfers::registerTransferCommands();
    startup::Running running = startup::start();
    if (!running.window) return 0;
    return app.exec();
}

#include "app/startup.h"
#include "depreciation/depreciation_commands.h"
#include "registry/registry_commands.h"
#include "reports/report_commands.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessara"));
    startup::installTranslations(app);
    registerRegistryCommands();
    registerReportCommands();
    registerDepreciationCommands();
    startup::Running running = startup::start();
    if (!running.window) return 0;
    return app.exec();
}

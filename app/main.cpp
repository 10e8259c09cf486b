#include "app/startup.h"
#include "assets/asset_screens.h"
#include "registry/registry_commands.h"
#include "reports/report_commands.h"
#include "transfers/autorizacoes_transf.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessara"));
    startup::installTranslations(app);
    registerAssetScreens();
    registerRegistryCommands();
    registerReportCommands();
    transfers::registerTransferCommands();
    startup::Running running = startup::start();
    if (!running.window) return 0;
    return app.exec();
}

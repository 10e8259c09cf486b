/*
 * Entry point. Termination signals are blocked before QApplication exists, so every thread it
 * starts inherits the block. Then each module registers its commands, and the signal watcher and
 * exit-time detach are installed before the start-up runs. endOnSystemRequest has to follow
 * QApplication, because its notifier is parented to the application instance.
 */
#include "app/program.h"
#include "app/startup.h"
#include "assets/asset_screens.h"
#include "depreciation/depreciation_commands.h"
#include "registry/registry_commands.h"
#include "reports/report_commands.h"
#include "transfers/autorizacoes_transf.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    program::blockSystemRequests();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessara"));
    startup::installTranslations(app);
    registerAssetScreens();
    registerRegistryCommands();
    registerReportCommands();
    transfers::registerTransferCommands();
    registerDepreciationCommands();
    program::endOnSystemRequest();
    program::detachAtExit();
    // running lives until main returns; its destructor drops the window and then clears the
    // data-module pointer.
    startup::Running running = startup::start();
    // Asked to end during the start-up: the event loop would not hear it any more.
    if (!running.window || program::isEnding()) return 0;
    return app.exec();
}

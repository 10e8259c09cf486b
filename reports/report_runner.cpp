/*
 * Runs a listing from start to finish. It builds the report with the session's report title, reads
 * its main query under a progress box and then shows the modal preview. Each stage catches its own
 * failures and reports them in a message box, so the caller's screen stays as it was.
 */
#include "reports/report_runner.h"

#include "core/messages.h"
#include "core/screen_host.h"
#include "core/session.h"
#include "db/principal.h"
#include "reports/preview_dialog.h"
#include "reports/progress.h"
#include "reports/report.h"

namespace rpt {

void runListing(const Listing& listing, const QString& parameter, const QString& filterHeading) {
    const QString title = session().reportTitle;
    Report report = listingReport(listing, title, filterHeading);
    try {
        Progress progress(QStringLiteral("Lendo os dados do relatório..."));
        report.open(dmPrincipal->QuillonConnection, parameter,
                    [&progress](int rows) { return progress.update(rows, 0); });
    } catch (const Cancelled&) {
        // A cancel from the progress box ends quietly, with no message and no preview.
        return;
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, não foi possível abrir o relatório."),
                    MessageService::Icon::Error);
        return;
    }
    previewReport(report);
}

void previewReport(const Report& report) {
    try {
        PreviewDialog preview(report);
        execModal(preview);
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, não foi possível gerar o relatório."),
                    MessageService::Icon::Error);
    }
}

} // namespace rpt

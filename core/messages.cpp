/*
 * Routes every message box and Yes/No question through a replaceable service whose default builds
 * modal QMessageBox dialogs parented to the active window. showMessage and askYesNo forward to
 * whichever service g_current points at. setMessageService swaps that service, and a null pointer
 * falls back to the built-in one. Both built-in boxes widen themselves so their caption is not
 * cut.
 */
#include "core/messages.h"

#include "core/profile.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// A box is as wide as its text needs, which cuts the title of a short message: it is made
// wide enough for the whole title and the window manager's buttons beside it.
void keepTitleWhole(QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // The bold font approximates the title bar's font, plus a fixed margin; a spacer spanning the
    // whole bottom row forces the box at least this wide without adding height.
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

class BoxMessageService final : public MessageService {
public:
    void show(const QString& text, Icon icon, const QString& caption) override {
        QMessageBox box(QApplication::activeWindow());
        // An empty caption falls back to the installation's title, so setUpProfile must have run
        // before any box is shown.
        box.setWindowTitle(caption.isEmpty() ? profile().applicationTitle : caption);
        box.setText(text);
        box.setIcon(icon == Icon::Warning   ? QMessageBox::Warning
                    : icon == Icon::Error   ? QMessageBox::Critical
                    : icon == Icon::Question ? QMessageBox::Question
                                            : QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        keepTitleWhole(box);
        box.exec();
    }
    bool ask(const QString& text, bool defaultYes) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(profile().applicationTitle);
        box.setText(text);
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
        keepTitleWhole(box);
        // Any result other than the Yes button counts as No.
        return box.exec() == QMessageBox::Yes;
    }
};

BoxMessageService g_boxes;
MessageService* g_current = &g_boxes;

} // namespace

MessageService& messageService() { return *g_current; }
void setMessageService(MessageService* service) { g_current = service ? service : &g_boxes; }

void showMessage(const QString& text, MessageService::Icon icon) {
    messageService().show(text, icon, QString());
}
bool askYesNo(const QString& text, bool defaultYes) {
    return messageService().ask(text, defaultYes);
}

#include "core/messages.h"

#include "core/profile.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class BoxMessageService final : public MessageService {
public:
    void show(const QString& text, Icon icon, const QString& caption) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption.isEmpty() ? profile().applicationTitle : caption);
        box.setText(text);
        box.setIcon(icon == Icon::Warning   ? QMessageBox::Warning
                    : icon == Icon::Error   ? QMessageBox::Critical
                    : icon == Icon::Question ? QMessageBox::Question
                                            : QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
    bool ask(const QString& text, bool defaultYes) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(profile().applicationTitle);
        box.setText(text);
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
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

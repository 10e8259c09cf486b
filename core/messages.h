#pragma once

#include <QString>

class QWidget;

// Every message box and Yes/No question of the program goes through here, so tests can
// answer them from a script.
class MessageService {
public:
    enum class Icon { Information, Warning, Error, Question };
    virtual ~MessageService() = default;
    // A modal box with one OK button. An empty caption means the application title.
    virtual void show(const QString& text, Icon icon, const QString& caption) = 0;
    // A Yes/No question with the application title as caption; true for Yes.
    virtual bool ask(const QString& text, bool defaultYes) = 0;
};

// The service in use (real message boxes unless a test installed another).
MessageService& messageService();
// Installs a service (not owned); nullptr restores the real one.
void setMessageService(MessageService* service);

void showMessage(const QString& text, MessageService::Icon icon = MessageService::Icon::Information);
bool askYesNo(const QString& text, bool defaultYes = true);

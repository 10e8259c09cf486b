#pragma once

#include "core/messages.h"
#include "core/screen_host.h"

#include <QList>
#include <QStringList>
#include <functional>

class QDialog;

// Records every message and answers questions from a script; a question with no scripted
// answer fails the running test. Installs itself while it lives.
class ScriptedMessages final : public MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    void show(const QString& text, Icon icon, const QString& caption) override;
    bool ask(const QString& text, bool defaultYes) override;

    void answer(bool yes) { m_answers.append(yes); }
    QStringList shown;     // texts of message boxes, in order
    QStringList asked;     // texts of questions, in order
    QList<bool> defaults;  // default answer of each question asked
    bool unexpected = false;
    void clear() { shown.clear(); asked.clear(); defaults.clear(); }

private:
    QList<bool> m_answers;
};

// Opens each modal screen without blocking, hands it to the next scripted action (which
// may fill fields, click buttons, accept or reject it) and returns its result. A screen
// with no scripted action is rejected. Installs itself while it lives.
class ScriptedHost final : public ScreenHost {
public:
    using Action = std::function<void(QDialog&)>;
    ScriptedHost();
    ~ScriptedHost() override;
    int exec(QDialog& dialog) override;
    void then(Action action) { m_actions.append(std::move(action)); }
    QStringList opened; // class names of the screens opened, in order

private:
    QList<Action> m_actions;
};

#include "tests/support/scripted.h"

#include <QDialog>
#include <QTest>

ScriptedMessages::ScriptedMessages() { setMessageService(this); }
ScriptedMessages::~ScriptedMessages() { setMessageService(nullptr); }

void ScriptedMessages::show(const QString& text, Icon, const QString&) { shown.append(text); }

bool ScriptedMessages::ask(const QString& text, bool defaultYes) {
    asked.append(text);
    defaults.append(defaultYes);
    if (m_answers.isEmpty()) {
        unexpected = true;
        QTest::qFail(qPrintable(QStringLiteral("pergunta inesperada: ") + text), __FILE__, __LINE__);
        return false;
    }
    return m_answers.takeFirst();
}

ScriptedHost::ScriptedHost() { setScreenHost(this); }
ScriptedHost::~ScriptedHost() { setScreenHost(nullptr); }

int ScriptedHost::exec(QDialog& dialog) {
    opened.append(QString::fromLatin1(dialog.metaObject()->className()));
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (!m_actions.isEmpty()) {
        Action action = m_actions.takeFirst();
        action(dialog);
    } else {
        dialog.reject();
    }
    if (dialog.isVisible()) dialog.hide();
    return dialog.result();
}

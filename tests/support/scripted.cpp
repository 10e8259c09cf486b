#include "tests/support/scripted.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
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
    // A modal screen comes up as the active window, with the focus in it, as exec() does, so
    // that what a test types lands where a user's typing would. File boxes are driven through
    // their own interface (a chosen name, then accept) and stay as they were.
    dialog.show();
    if (!qobject_cast<QFileDialog*>(&dialog)) QApplication::setActiveWindow(&dialog);
    if (!m_actions.isEmpty()) {
        Action action = m_actions.takeFirst();
        action(dialog);
    } else {
        dialog.reject();
    }
    if (dialog.isVisible()) dialog.hide();
    return dialog.result();
}

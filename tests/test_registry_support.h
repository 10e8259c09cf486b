#pragma once

#include "core/profile.h"
#include "core/session.h"
#include "db/principal.h"
#include "registry/db_combo.h"
#include "registry/looks.h"
#include "registry/registry_screen.h"
#include "tests/support/schema_database.h"
#include "tests/support/scripted.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

// A fresh database with the full schema as the program's connection, a logged-in user, and
// the scripted message service and screen host. `other()` is a second workstation.
struct RegistryEnv {
    SchemaDatabase file;
    TdmPrincipal data;
    ScriptedMessages messages;
    ScriptedHost host;

    RegistryEnv() {
        if (profile().shiftCount == 0) setUpProfile();
        data.QuillonConnection.open(file.path());
        dmPrincipal = &data;
        session().userCpf = QStringLiteral("529.982.247-25");
        session().userName = QStringLiteral("ADMINISTRADOR");
    }
    ~RegistryEnv() { dmPrincipal = nullptr; }
    db::Connection& other() { return file.connection(); }
    qint64 count(const QString& table, const QString& where = QStringLiteral("1=1")) {
        return other()
            .queryRow(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                      where)[0]
            .toInt();
    }
    db::Row row(const QString& sql) { return other().queryRow(sql); }
};

inline void activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Opens a screen the way the menu does (state refresh, then shown).
template <class Screen> std::unique_ptr<Screen> openScreen() {
    auto screen = std::make_unique<Screen>();
    screen->refreshState();
    activate(screen.get());
    return screen;
}

// Types any text, accented letters and emoji included, one key press per character.
inline void typeText(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

inline QLineEdit* lineEdit(registry::RegistryScreen& s, const QString& name) {
    auto* e = qobject_cast<QLineEdit*>(s.control(name));
    if (!e) qWarning("no line edit %s", qPrintable(name));
    return e;
}

inline registry::DbComboBox* comboBox(registry::RegistryScreen& s, const QString& name) {
    return qobject_cast<registry::DbComboBox*>(s.control(name));
}

// Types into the control that has the focus, where its cursor is, as a user does.
inline void typeIntoFocus(const QString& text) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY2(w, "nothing has the focus");
    typeText(w, text);
}

// Tabs into a control the way a user reaches it (a line edit then selects its text, a masked
// box puts its cursor on the first empty place), types (nothing: deletes the selected text),
// and leaves it with Tab.
inline void typeInto(registry::RegistryScreen& s, const QString& name, const QString& text,
                     bool leave = true) {
    QWidget* w = s.control(name);
    if (!w->hasFocus()) w->setFocus(Qt::TabFocusReason);
    if (text.isEmpty()) QTest::keyClick(w, Qt::Key_Delete); // the selected text goes
    typeText(w, text);
    if (leave) QTest::keyClick(w, Qt::Key_Tab);
}

inline void click(registry::RegistryScreen& s, const QString& button) {
    QTest::mouseClick(s.button(button), Qt::LeftButton);
}

// Chooses an item as the user does.
inline void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline bool isEditableLook(QWidget* w) {
    return registry::lookOf(w) == registry::editableColour;
}
inline bool isReadOnlyLook(QWidget* w) {
    return registry::lookOf(w) == registry::readOnlyColour;
}

inline bool searchTabVisible(registry::RegistryScreen& s) {
    return s.tabs()->isTabVisible(s.tabs()->indexOf(s.findChild<QWidget*>("TabPesquisaS")));
}

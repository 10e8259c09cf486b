#pragma once

#include <QStringList>

// The desktop's calculator, started from the toolbar. Only one copy started by us runs at
// a time; a second click while it is open says so.
class Calculator {
public:
    // Programs looked for in PATH, in order of preference.
    static const QStringList& candidates();
    // Starts the first installed candidate, or tells the user why it cannot.
    void start();
    bool isRunning() const;

private:
    qint64 m_pid = 0;
};

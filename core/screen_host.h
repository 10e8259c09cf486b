#pragma once

class QDialog;

// Every modal screen, dialog and preview of the program is opened through here, so tests
// can act on a screen that the code under test opened before it closes.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // Runs the dialog modally and returns its result code.
    virtual int exec(QDialog& dialog) = 0;
};

ScreenHost& screenHost();
// Installs a host (not owned); nullptr restores the real one (QDialog::exec).
void setScreenHost(ScreenHost* host);

inline int execModal(QDialog& dialog) { return screenHost().exec(dialog); }

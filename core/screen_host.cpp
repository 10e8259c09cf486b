/*
 * A replaceable global host runs modal dialogs; the default calls QDialog::exec, and null restores
 * it.
 */
#include "core/screen_host.h"

#include <QDialog>

namespace {
class ExecHost final : public ScreenHost {
public:
    int exec(QDialog& dialog) override { return dialog.exec(); }
};
ExecHost g_exec;
ScreenHost* g_host = &g_exec;
} // namespace

ScreenHost& screenHost() { return *g_host; }
void setScreenHost(ScreenHost* host) { g_host = host ? host : &g_exec; }

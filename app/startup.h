#pragma once

#include <QString>
#include <functional>
#include <memory>

class QCoreApplication;
class TdmPrincipal;
class TFrm_Principal;
struct Profile;

// From process start to the main window waiting for commands: profile and session, the
// splash screen, the main data module, the main window with its title, the database and
// the login.
namespace startup {

struct Options {
    int splashPause = 3000; // milliseconds the splash screen stays alone on the screen
    // Waits with the splash painted; tests replace it to record the pause.
    std::function<void(int milliseconds)> wait;
};

// What a successful start leaves running; `window` is null when the program ended during
// the start-up. Destroying it clears dmPrincipal.
struct Running {
    std::unique_ptr<TdmPrincipal> data;
    std::unique_ptr<TFrm_Principal> window;
    Running();
    Running(Running&&) noexcept;
    ~Running();
};

// Qt's own texts (standard buttons, file dialogs) in Brazilian Portuguese.
void installTranslations(QCoreApplication& app);

// Opens the profile's database on dmPrincipal->QuillonConnection and shows LOnLine when
// it is on-line. When it cannot be opened, says so and ends the program (returns false).
bool openDatabase(TFrm_Principal& window, const Profile& profile);

// Runs the login once per process; false when the program ends.
bool login(TFrm_Principal& window);

Running start(const Options& options = {});

} // namespace startup

#include "core/title_only.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

void restore(QWidget* window) {
    for (QWidget* w = window; w; w = w->parentWidget()) {
        if (w->isWindow() && w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    window->raise();
    window->activateWindow();
}

class MinimiseGuard final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window->isMinimized())
            // After the window manager has finished minimising.
            QTimer::singleShot(0, window, [window] { restore(window); });
        return false;
    }
};

} // namespace

void keepFromMinimising(QWidget* window) {
    window->installEventFilter(new MinimiseGuard(window));
}

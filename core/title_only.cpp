#include "core/title_only.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

void restore(QWidget* window) {
    for (QWidget* w = window; w; w = w->parentWidget()) {
        if (w->isWindow() && w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    window->raise();
    window->activateWindow();
}

// ---- X11 ----------------------------------------------------------------------------

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(qstrlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window named by a window-valued property, or none.
xcb_window_t windowProperty(xcb_connection_t* x, xcb_window_t of, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, of, property, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
        return XCB_WINDOW_NONE;
    return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The running window manager's name, as it announces itself to the desktop.
QByteArray windowManagerName(xcb_connection_t* x, xcb_window_t root) {
    const xcb_window_t check = windowProperty(x, root, atom(x, "_NET_SUPPORTING_WM_CHECK"));
    if (check == XCB_WINDOW_NONE) return {};
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x,
                               xcb_get_property(x, 0, check, atom(x, "_NET_WM_NAME"),
                                                atom(x, "UTF8_STRING"), 0, 64),
                               nullptr),
        &std::free);
    if (!reply) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// Called before the window is mapped: the window manager reads the type when it takes the
// window in. The dialog type stays second for anything that reads past the first.
void announceAsToolbar(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* x = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    if (windowManagerName(x, root) != "Openbox") return;
    const xcb_atom_t types[] = {atom(x, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                atom(x, "_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        atom(x, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(x);
}

// ---------------------------------------------------------------------------------------

class TitleOnlyGuard final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous() &&
            QGuiApplication::platformName() == QLatin1String("xcb"))
            // Qt has created the native window and is about to map it.
            announceAsToolbar(window);
        else if (event->type() == QEvent::WindowStateChange && window->isMinimized())
            // After the window manager has finished minimising.
            QTimer::singleShot(0, window, [window] { restore(window); });
        return false;
    }
};

} // namespace

void showTitleOnly(QWidget* window) {
    window->setWindowFlags(kTitleOnlyWindow);
    window->installEventFilter(new TitleOnlyGuard(window));
}

#include "ui/window_size_keeper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pelorix {

namespace {

constexpr Qt::WindowStates SIZE_CHANGING_STATES = Qt::WindowMaximized | Qt::WindowFullScreen;

bool on_wayland() {
    return QGuiApplication::platformName().startsWith("wayland");
}

} // namespace

WindowSizeKeeper::WindowSizeKeeper(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
    if (window_->windowHandle() != nullptr) {
        watch(window_->windowHandle());
    }
}

void WindowSizeKeeper::watch(QWindow* handle) {
    if (handle == handle_) {
        return;
    }
    handle_ = handle;
    // What the window system reports comes as events; what the program or Qt's own title bar
    // requests comes only as this signal, before the request has been answered.
    handle_->installEventFilter(this);
    connect(handle_, &QWindow::windowStateChanged, this, &WindowSizeKeeper::on_requested_state);
}

bool WindowSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::WinIdChange && window_->windowHandle() != nullptr) {
            watch(window_->windowHandle());
        } else if (event->type() == QEvent::Show && handle_ != nullptr && on_wayland()) {
            // Before the window reaches the compositor: the least size stays the fixed one,
            // only the compositor's own maximizing may make it larger, and only for a moment.
            handle_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        } else if (event->type() == QEvent::Resize && on_wayland() && !changed_by_compositor_ &&
                   !(window_->windowState() & SIZE_CHANGING_STATES) &&
                   window_->size() != window_->minimumSize()) {
            // Dragged larger by its edge: Wayland lets a window stay smaller than a size
            // the compositor offers while it is being resized.
            QTimer::singleShot(0, this, [this] { window_->resize(window_->minimumSize()); });
        }
    } else if (watched == handle_ && event->type() == QEvent::WindowStateChange &&
               (handle_->windowStates() & SIZE_CHANGING_STATES)) {
        // Reported before the new size is: the window takes it with the next turn of the
        // event loop. The state signal that follows this event is no request to take back.
        changed_by_compositor_ = true;
        QTimer::singleShot(0, this, &WindowSizeKeeper::return_to_normal);
    }
    return QObject::eventFilter(watched, event);
}

void WindowSizeKeeper::on_requested_state(Qt::WindowStates states) {
    if (!(states & SIZE_CHANGING_STATES) || changed_by_compositor_) {
        return;
    }
    // Minimized stays as it is. The window's own record follows: a request made through the
    // widget sets it before the window is asked.
    handle_->setWindowStates(states & ~SIZE_CHANGING_STATES);
    if (window_->windowState() & SIZE_CHANGING_STATES) {
        window_->setWindowState(window_->windowState() & ~SIZE_CHANGING_STATES);
    }
}

void WindowSizeKeeper::return_to_normal() {
    changed_by_compositor_ = false;
    if (!((window_->windowState() | handle_->windowStates()) & SIZE_CHANGING_STATES)) {
        return;
    }
    // Drawn at the compositor's size first: a compositor takes a request for the normal state
    // only from a window that has shown the state it leaves.
    window_->repaint();
    handle_->setWindowStates(handle_->windowStates() & ~SIZE_CHANGING_STATES);
    window_->setWindowState(window_->windowState() & ~SIZE_CHANGING_STATES);
}

} // namespace pelorix

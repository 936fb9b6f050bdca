#pragma once

#include <QObject>

class QWidget;
class QWindow;

namespace pelorix {

// Keeps a fixed-size window at its size, in its normal state.
//
// A request to maximize it (or make it full screen) from the program or from Qt's own title
// bar on Wayland is taken back before the compositor answers it. A compositor may also
// maximize a window by itself, whatever size limits the window declares (Weston does, on its
// key binding), and Wayland then requires the window to be drawn at the size the compositor
// chose: a window that cannot take that size breaks the protocol, and the compositor ends the
// connection, taking the window with it. So on Wayland the window may grow for that one
// state: it is drawn once at the compositor's size, then asks for its normal state, which
// gives it its own size back; a window dragged larger by its edge returns to its size as well.
// Elsewhere the window keeps its fixed size throughout.
//
// It lives as a child of the window it keeps.
class WindowSizeKeeper : public QObject {
    Q_OBJECT

public:
    explicit WindowSizeKeeper(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWindow* handle);
    void on_requested_state(Qt::WindowStates states);
    void return_to_normal();

    QWidget* kept_window;
    QWindow* watched_handle = nullptr;
    bool changed_by_compositor = false; // until the window has asked to return
};

} // namespace pelorix

#pragma once

#include <QObject>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

namespace pelorix {

// The inbox through which the sweep thread hands its reports to the GUI thread. Delayed work
// that starts on the GUI thread needs none of this: QTimer::singleShot with a context does it.
//
// Qt's queued calls would carry the closures too; this small queue is here for two reasons:
// - Bursts are worked through in short slices. A wave of printers answering together posts
//   a hundred cards within milliseconds; run in one go, they would hold the event loop for
//   a long time, so the window would neither paint nor answer input meanwhile.
// - The hand-over is one that ThreadSanitizer can see: the closures pass through our own
//   mutex, while Qt's event queue, not built with the sanitizer, would hide it.
//
// Create and destroy it on the GUI thread. Closures still waiting when it goes are dropped
// without running, so whoever owns it must stop every other thread from posting before that.
class GuiThread : public QObject {
    Q_OBJECT

public:
    explicit GuiThread(QObject* parent = nullptr);

    // Runs `closure` on the GUI thread as soon as the event loop gets to it, after every
    // closure posted before it. Callable from any thread.
    void post(std::function<void()> closure);

signals:
    // After each slice of closures, before the event loop turns: what they changed can be
    // put on screen once for the whole slice.
    void slice_ended();

protected:
    // The wake-up from post(). The event itself is not read: Qt, not built with
    // ThreadSanitizer, hands it across threads in a way the sanitizer cannot follow.
    void customEvent(QEvent* wake) override;

private:
    // How long one turn of the event loop may spend on closures before it yields.
    static constexpr std::chrono::milliseconds TIME_SLICE{1};

    void run_slice();
    // Caller holds mutex.
    void wake_locked();

    std::mutex mutex;
    std::deque<std::function<void()>> pending;
    bool wake_posted = false; // a wake-up is on its way to the GUI thread
};

} // namespace pelorix

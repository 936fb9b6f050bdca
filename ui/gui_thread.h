#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace pelorix {

// Runs closures on the GUI thread, after a delay, on behalf of any thread.
//
// The closures wait in a queue of our own, guarded by our own mutex; Qt is used only to wake
// the GUI thread. So the hand-over between threads is visible to ThreadSanitizer even though
// Qt itself is not instrumented. Create and destroy it on the GUI thread. Closures still
// waiting when it goes are dropped without running, so whoever owns it must stop every
// other thread from posting before that.
class GuiThread : public QObject {
public:
    explicit GuiThread(QObject* parent = nullptr);

    // Runs `closure` on the GUI thread `delay_ms` milliseconds from now (0: as soon as the
    // event loop gets to it). Callable from any thread. Closures with equal delays run in
    // the order in which they were posted.
    void post(std::function<void()> closure, int delay_ms = 0);

protected:
    // The wake-up from post(). The event itself is not read: Qt, not built with
    // ThreadSanitizer, hands it across threads in a way the sanitizer cannot follow.
    void customEvent(QEvent* wake) override;

private:
    using Clock = std::chrono::steady_clock;
    // Ordered by due time, then by posting order.
    using Key = std::pair<Clock::time_point, std::uint64_t>;
    // How long one turn of the event loop may spend on closures before it yields.
    static constexpr std::chrono::milliseconds TIME_SLICE{2};

    void run_due();

    std::mutex mutex_;
    std::map<Key, std::function<void()>> pending_;
    std::uint64_t posted_ = 0;
    bool wake_posted_ = false; // a wake-up is on its way to the GUI thread
    QTimer timer_; // GUI thread only: wakes us when the earliest delayed closure comes due
};

} // namespace pelorix

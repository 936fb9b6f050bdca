#include "gui_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <memory>

namespace pelorix {

GuiThread::GuiThread(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GuiThread::run_due);
}

void GuiThread::post(std::function<void()> closure, int delay_ms) {
    // The wake-up carries nothing and is never looked into (see customEvent): all that
    // crosses threads through Qt is the fact that something is due. It is made before the
    // mutex is released, so the GUI thread's next lock orders it before Qt deletes it there.
    auto wake = std::make_unique<QEvent>(QEvent::User);
    {
        std::lock_guard lock(mutex_);
        const auto due = Clock::now() + std::chrono::milliseconds(delay_ms);
        pending_.emplace(Key{due, posted_++}, std::move(closure));
    }
    // Qt drops the wake-up if this object is gone by then.
    QCoreApplication::postEvent(this, wake.release());
}

void GuiThread::customEvent(QEvent*) {
    run_due();
}

void GuiThread::run_due() {
    // Only what is due now runs; what these closures post waits for its own wake-up, so a
    // closure that keeps posting cannot starve the event loop.
    const auto now = Clock::now();
    for (;;) {
        std::function<void()> closure;
        {
            std::lock_guard lock(mutex_);
            auto first = pending_.begin();
            if (first == pending_.end() || first->first.first > now) {
                break;
            }
            closure = std::move(first->second);
            pending_.erase(first);
        }
        closure();
    }

    std::lock_guard lock(mutex_);
    if (pending_.empty()) {
        timer_.stop();
        return;
    }
    const auto wait = pending_.begin()->first.first - Clock::now();
    // Rounded up, so that the timer never fires before the closure is due.
    timer_.start(std::max<int>(
        0, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count())));
}

} // namespace pelorix

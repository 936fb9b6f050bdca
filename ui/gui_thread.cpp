#include "ui/gui_thread.h"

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
    std::unique_ptr<QEvent> wake;
    {
        std::lock_guard lock(mutex_);
        const auto due = Clock::now() + std::chrono::milliseconds(delay_ms);
        pending_.emplace(Key{due, posted_++}, std::move(closure));
        // One wake-up outstanding is enough: it runs everything that is due by then. It
        // carries nothing and is never looked into (see customEvent); it is made before the
        // mutex is released, so the GUI thread's next lock orders it before Qt deletes it.
        if (!wake_posted_) {
            wake_posted_ = true;
            wake = std::make_unique<QEvent>(QEvent::User);
        }
    }
    if (wake) {
        // Qt drops the wake-up if this object is gone by then.
        QCoreApplication::postEvent(this, wake.release());
    }
}

void GuiThread::customEvent(QEvent*) {
    {
        std::lock_guard lock(mutex_);
        wake_posted_ = false;
    }
    run_due();
}

void GuiThread::run_due() {
    // Only what is due now runs, and only for one time slice: a burst of reports (a wave of
    // printers answering together) is spread over several turns of the event loop, so the
    // window keeps painting and answering input in between. Order is kept either way.
    const auto now = Clock::now();
    const auto slice_end = now + TIME_SLICE;
    for (;;) {
        std::function<void()> closure;
        {
            std::lock_guard lock(mutex_);
            auto first = pending_.begin();
            if (first == pending_.end() || first->first.first > now) {
                break;
            }
            if (Clock::now() >= slice_end) {
                if (!wake_posted_) {
                    wake_posted_ = true;
                    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
                }
                return;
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

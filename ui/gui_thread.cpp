#include "ui/gui_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace pelorix {

GuiThread::GuiThread(QObject* parent) : QObject(parent) {}

void GuiThread::post(std::function<void()> closure) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(closure));
    wake_locked();
}

void GuiThread::wake_locked() {
    // One wake-up outstanding is enough: it runs everything posted by then. It carries
    // nothing and is never looked into (see customEvent); it is posted before the mutex is
    // released, so the GUI thread's next lock orders it before Qt deletes it. Qt drops it if
    // this object is gone by then.
    if (!wake_posted_) {
        wake_posted_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
}

void GuiThread::customEvent(QEvent*) {
    {
        std::lock_guard lock(mutex_);
        wake_posted_ = false;
    }
    run_slice();
}

void GuiThread::run_slice() {
    // Only one time slice per turn of the event loop: a burst of reports is spread over
    // several turns, so the window keeps painting and answering input in between. Order is
    // kept either way.
    using Clock = std::chrono::steady_clock;
    const auto slice_end = Clock::now() + TIME_SLICE;
    for (;;) {
        std::function<void()> closure;
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) {
                break;
            }
            if (Clock::now() >= slice_end) {
                wake_locked();
                break;
            }
            closure = std::move(pending_.front());
            pending_.pop_front();
        }
        closure();
    }
    emit slice_ended();
}

} // namespace pelorix

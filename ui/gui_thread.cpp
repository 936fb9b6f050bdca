#include "ui/gui_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace pelorix {

GuiThread::GuiThread(QObject* parent) : QObject(parent) {}

void GuiThread::post(std::function<void()> closure) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(closure));
    wake_locked();
}

void GuiThread::wake_locked() {
    // One wake-up outstanding is enough: it runs everything posted by then. It carries
    // nothing and is never looked into (see customEvent); it is posted before the mutex is
    // released, so the GUI thread's next lock orders it before Qt deletes it. Qt drops it if
    // this object is gone by then.
    if (!wake_posted) {
        wake_posted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
}

void GuiThread::customEvent(QEvent*) {
    {
        std::lock_guard lock(mutex);
        wake_posted = false;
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
            std::lock_guard lock(mutex);
            if (pending.empty()) {
                break;
            }
            if (Clock::now() >= slice_end) {
                wake_locked();
                break;
            }
            closure = std::move(pending.front());
            pending.pop_front();
        }
        closure();
    }
    emit slice_ended();
}

} // namespace pelorix

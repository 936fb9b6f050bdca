#include "ui/gui_thread.h"

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace pelorix {
namespace {

constexpr int WAIT_MS = 5000;

TEST(GuiThread, RunsWhatAnotherThreadPostsOnTheGuiThreadInOrder) {
    GuiThread gui;
    std::vector<int> ran;
    bool all_on_gui_thread = true;
    const auto gui_id = std::this_thread::get_id();

    std::thread poster([&] {
        for (int i = 0; i < 1000; ++i) {
            gui.post([&, i] {
                ran.push_back(i);
                all_on_gui_thread = all_on_gui_thread && std::this_thread::get_id() == gui_id;
            });
        }
    });
    poster.join();

    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 1000; }, WAIT_MS));
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    EXPECT_TRUE(all_on_gui_thread);
}

TEST(GuiThread, ABurstOfSlowClosuresLetsTheEventLoopTurnInBetween) {
    GuiThread gui;
    std::vector<int> ran;
    int ran_when_timer_fired = -1;
    for (int i = 0; i < 40; ++i) {
        gui.post([&, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ran.push_back(i);
        });
    }
    QTimer::singleShot(0, [&] { ran_when_timer_fired = static_cast<int>(ran.size()); });

    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 40; }, WAIT_MS));
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    // The timer got its turn while the burst was still being worked through.
    EXPECT_GE(ran_when_timer_fired, 0);
    EXPECT_LT(ran_when_timer_fired, 40);
}

TEST(GuiThread, TellsWhenEachSliceHasRun) {
    GuiThread gui;
    int ran = 0;
    std::vector<int> ran_at_slice_end;
    QObject::connect(&gui, &GuiThread::slice_ended, [&] { ran_at_slice_end.push_back(ran); });
    for (int i = 0; i < 40; ++i) {
        gui.post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++ran;
        });
    }

    // Several slices, each ending after its own closures, the last after all of them.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !ran_at_slice_end.empty() && ran_at_slice_end.back() == 40; }, WAIT_MS));
    ASSERT_GT(ran_at_slice_end.size(), 1u);
    EXPECT_TRUE(std::is_sorted(ran_at_slice_end.begin(), ran_at_slice_end.end()));
    EXPECT_EQ(std::adjacent_find(ran_at_slice_end.begin(), ran_at_slice_end.end()),
              ran_at_slice_end.end());
    EXPECT_GT(ran_at_slice_end.front(), 0);
}

TEST(GuiThread, DropsWhatIsStillPendingWhenItGoes) {
    int ran = 0;
    auto gui = std::make_unique<GuiThread>();
    gui->post([&] { ++ran; });
    gui->post([&] { ++ran; });
    gui.reset();

    QTest::qWait(60);
    EXPECT_EQ(ran, 0);
}

} // namespace
} // namespace pelorix

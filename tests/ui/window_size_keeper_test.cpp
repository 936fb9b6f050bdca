#include "tests/ui/window_fixture.h"

#include <QWindow>
#include <functional>

namespace pelorix::testing {
namespace {

class WindowSizeKeeper : public WindowTest {};

// However it is asked, the window stays at its size with its cards and keeps working.
TEST_F(WindowSizeKeeper, RequestsToMaximizeOrFillTheScreenAreTakenBack) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> request;
    };
    const Case cases[] = {
        {"showMaximized", [](QWidget* w) { w->showMaximized(); }},
        {"showFullScreen", [](QWidget* w) { w->showFullScreen(); }},
        {"widget state", [](QWidget* w) { w->setWindowState(Qt::WindowMaximized); }},
        // As Qt's own title bar on Wayland asks: the window, not the widget.
        {"window state",
         [](QWidget* w) { w->windowHandle()->setWindowStates(Qt::WindowMaximized); }},
    };
    fake.plan({{.finds = {"192.168.1.40", "192.168.1.7"}}});
    open();
    wait_until_finished();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.request(window.get());
        settle();
        EXPECT_FALSE(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        EXPECT_FALSE(window->windowHandle()->windowStates() &
                     (Qt::WindowMaximized | Qt::WindowFullScreen));
        EXPECT_EQ(window->size(), QSize(460, 520));
        ASSERT_EQ(result_cards().size(), 2u);
        QTest::mouseClick(result_cards()[1]->copy_btn, Qt::LeftButton);
        EXPECT_EQ(result_cards()[1]->copy_btn->text(), "✓ Copied!");
    }
    // Minimizing is no size change: it stays the user's choice.
    window->showMinimized();
    settle();
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
}

} // namespace
} // namespace pelorix::testing

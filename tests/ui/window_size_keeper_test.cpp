#include "tests/ui/window_fixture.h"

#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

namespace pelorix::testing {
namespace {

class WindowSizeKeeper : public WindowTest {};

// Every size a widget has been resized to.
class SizesSeen : public QObject {
public:
    explicit SizesSeen(QWidget* widget) { widget->installEventFilter(this); }
    bool contains(QSize size) const {
        return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            sizes.push_back(static_cast<QResizeEvent*>(event)->size());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<QSize> sizes;
};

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

// A window manager may just give the window another size (Weston's does to an X11 window on
// its maximizing key): the window takes its own back, but yields to one that insists.
TEST_F(WindowSizeKeeper, ASizeGivenFromOutsideIsGivenBackOnce) {
    fake.plan({{.finds = {"192.168.1.40"}}});
    open();
    wait_until_finished();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    SizesSeen seen(window.get());
    const QSize given(800, 600);
    window->windowHandle()->resize(given); // as the window system reports a new size
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return seen.contains(given) && window->size() == QSize(460, 520); }, WAIT_MS))
        << "the window kept the size it was given";
    ASSERT_EQ(result_cards().size(), 1u);

    window->windowHandle()->resize(given);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == given; }, WAIT_MS));
    settle();
    EXPECT_EQ(window->size(), given) << "given the same size again, the window yields";
}

} // namespace
} // namespace pelorix::testing

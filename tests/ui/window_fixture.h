#pragma once

#include "tests/ui/fake_discovery.h"
#include "tests/ui/screenshot.h"
#include "ui/card_frame.h"
#include "ui/pelorix_app.h"
#include "ui/result_card.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace pelorix::testing {

inline constexpr int WAIT_MS = 5000;

// One finder window on a fake network, with the views a user has of it.
class WindowTest : public ::testing::Test {
protected:
    void open() {
        window = std::make_unique<PelorixApp>(fake.discovery());
        window->show();
    }

    void TearDown() override { window.reset(); }

    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString status() const { return child<QLabel>("status_label")->text(); }
    QString footer() const { return child<QLabel>("footer_label")->text(); }
    int bar() const { return child<QProgressBar>("progress")->value(); }
    QPushButton* rescan_btn() const { return child<QPushButton>("rescan_btn"); }
    QWidget* results_frame() const { return child<QWidget>("results_frame"); }

    // The cards as the user sees them: top to bottom.
    template <typename Card = CardFrame> std::vector<Card*> cards() const {
        QWidget* frame = results_frame();
        auto found = frame->findChildren<Card*>();
        std::vector<Card*> sorted(found.begin(), found.end());
        const auto top = [frame](const QWidget* card) { return card->mapTo(frame, QPoint()).y(); };
        std::sort(sorted.begin(), sorted.end(),
                  [&top](auto* a, auto* b) { return top(a) < top(b); });
        return sorted;
    }
    std::vector<ResultCard*> result_cards() const { return cards<ResultCard>(); }

    // Until the run's finishing step has shown "Scan Again".
    void wait_until_finished() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return rescan_btn()->isVisible(); }, WAIT_MS))
            << status().toStdString();
        settle();
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(); // layout requests
        QCoreApplication::processEvents();
    }
    void screenshot(const QString& name) const { save_screenshot(window.get(), name); }

    FakeDiscovery fake; // outlives the window, whose sweep thread calls it
    std::unique_ptr<PelorixApp> window;
};

} // namespace pelorix::testing

// The probe's limits hold however often a signal interrupts its socket calls.

#include "discovery/probe.h"
#include "tests/support/fake_printer.h"
#include "tests/support/stalled_listener.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif

namespace pelorix {
namespace {

using namespace std::chrono_literals;
using testing::Behaviour;
using testing::Clock;
using testing::FakePrinter;

#ifndef _WIN32
// Interrupts one thread with a signal every few milliseconds while it lives, as a process
// with a profiling timer or a busy signal handler would.
class SignalStream {
public:
    explicit SignalStream(pthread_t target) : target_thread(target) {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: every blocking call sees EINTR
        sigaction(SIGUSR1, &action, &previous_action);
        sender = std::thread([this] {
            while (!done) {
                pthread_kill(target_thread, SIGUSR1);
                std::this_thread::sleep_for(5ms);
            }
        });
    }
    SignalStream(const SignalStream&) = delete;
    SignalStream& operator=(const SignalStream&) = delete;
    ~SignalStream() {
        done = true;
        sender.join();
        sigaction(SIGUSR1, &previous_action, nullptr);
    }

private:
    pthread_t target_thread;
    struct sigaction previous_action {};
    std::atomic<bool> done{false};
    std::thread sender;
};
#endif

struct SignalCase {
    const char* label;
    bool stalled_connect; // else a listener that accepts and never answers
    std::chrono::milliseconds at_least;
    std::chrono::milliseconds at_most;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.label;
}

class CheckPortUnderSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(CheckPortUnderSignals, KeepsEveryLimitHoweverOftenItIsInterrupted) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no signals that interrupt a socket call";
#else
    std::optional<testing::StalledListener> stalled;
    std::optional<FakePrinter> silent;
    int port = 0;
    if (GetParam().stalled_connect) {
        port = stalled.emplace("127.0.0.1").port();
    } else {
        port = silent.emplace("127.0.0.1", Behaviour::silent()).port();
    }

    std::chrono::duration<double> elapsed{};
    std::atomic<bool> probing{true};
    std::thread probe([&] {
        const auto start = Clock::now();
        EXPECT_FALSE(check_port("127.0.0.1", port, 0.4));
        elapsed = Clock::now() - start;
        probing = false;
    });
    {
        SignalStream signals(probe.native_handle());
        // Long enough for a probe that restarts its limits to show it.
        const auto give_up = Clock::now() + 6s;
        while (probing && Clock::now() < give_up) {
            std::this_thread::sleep_for(10ms);
        }
    }
    probe.join();

    EXPECT_GE(elapsed, GetParam().at_least);
    EXPECT_LE(elapsed, GetParam().at_most);
#endif
}

INSTANTIATE_TEST_SUITE_P(Stages, CheckPortUnderSignals,
                         // Each limit less 10 ms that a timer may round off.
                         ::testing::Values(SignalCase{"connect", true, 390ms, 600ms},
                                           SignalCase{"read", false, 2140ms, 2400ms}),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

} // namespace
} // namespace pelorix

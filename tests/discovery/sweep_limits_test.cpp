// The sweep against the limits of the computer it runs on: few or no file descriptors,
// and its own cap on connections open at once. Loopback only.

#include "discovery/constants.h"
#include "discovery/sweep.h"
#include "tests/support/fake_printer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace pelorix {
namespace {

using namespace std::chrono_literals;
using testing::Behaviour;
using testing::FakePrinter;

std::vector<std::unique_ptr<FakePrinter>> printers_at(const std::vector<int>& hosts,
                                                      const Behaviour& behaviour) {
    std::vector<std::unique_ptr<FakePrinter>> printers;
    for (int host : hosts) {
        printers.push_back(
            std::make_unique<FakePrinter>("127.0.0." + std::to_string(host), behaviour, SCAN_PORT));
    }
    return printers;
}

#ifndef _WIN32
// What a sweep in a child process reported.
struct ChildSweep {
    bool limit_held = false; // the child really could open no more than it was given
    int progress_calls = 0;
    int unchecked = -1;
    std::set<std::string> found;
};

// Sweeps 127.0.0 in a child process that may open at most `spare` more descriptors, so
// that this process keeps its own limit. Forked before anything here starts a thread;
// `serve` then runs here (fake printers, say) while the child sweeps.
ChildSweep sweep_with_spare_descriptors(int spare, const std::function<void()>& serve) {
    int go[2];
    int report[2];
    if (::pipe(go) != 0 || ::pipe(report) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(go[1]);
        ::close(report[0]);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1) {
            ::_exit(2);
        }
        // A sanitizer runtime needs a spare descriptor the first time it checks a type (the
        // pool's threads, say): one sweep while there are some lets it do so beforehand.
        // Nothing listens on 127.0.1.x, so it is over at once.
        scan_subnet(
            "127.0.1", [](int, int) {}, [](const ScanResult&) {},
            [](const std::vector<ScanResult>&, int) {});
        // Every descriptor below the lowest free one is taken, so this leaves `spare`.
        const int lowest_free = ::dup(0);
        ::close(lowest_free);
        const auto limit = static_cast<rlim_t>(lowest_free + spare);
        const rlimit lowered{limit, limit};
        ::setrlimit(RLIMIT_NOFILE, &lowered);

        std::vector<int> opened;
        for (int i = 0; i <= spare; ++i) {
            opened.push_back(::socket(AF_INET, SOCK_STREAM, 0));
        }
        const bool held = opened.back() < 0 && errno == EMFILE;
        for (int fd : opened) {
            if (fd >= 0) {
                ::close(fd);
            }
        }

        // Plain strings, no streams: their first type check would need a descriptor too.
        std::string text;
        int progress_calls = 0;
        scan_subnet(
            "127.0.0", [&](int, int) { ++progress_calls; }, [](const ScanResult&) {},
            [&](const std::vector<ScanResult>& found, int unchecked) {
                text = std::to_string(held) + ' ' + std::to_string(progress_calls) + ' ' +
                       std::to_string(unchecked);
                for (const auto& r : found) {
                    text += ' ' + r.ip;
                }
            });
        const bool written =
            ::write(report[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(go[0]);
    ::close(report[1]);
    serve();
    const char start = 1;
    EXPECT_EQ(::write(go[1], &start, 1), 1);
    ::close(go[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    ChildSweep result;
    std::istringstream in(text);
    in >> result.limit_held >> result.progress_calls >> result.unchecked;
    for (std::string ip; in >> ip;) {
        result.found.insert(ip);
    }
    return result;
}
#endif

TEST(ScanSubnetLimits, FewDescriptorsMakeTheSweepSlowerButNotWrong) {
#ifdef _WIN32
    GTEST_SKIP() << "lowers RLIMIT_NOFILE in a forked child: POSIX only";
#else
    for (int spare : {3, 8, 40}) {
        SCOPED_TRACE("spare descriptors: " + std::to_string(spare));
        std::vector<std::unique_ptr<FakePrinter>> printers;
        auto swept = sweep_with_spare_descriptors(spare, [&] {
            printers = printers_at({5, 60, 100, 150, 200, 254}, Behaviour::status_code("00"));
        });

        EXPECT_TRUE(swept.limit_held);
        EXPECT_EQ(swept.progress_calls, SWEEP_PROGRESS_STEPS);
        EXPECT_EQ(swept.unchecked, 0);
        EXPECT_EQ(swept.found,
                  (std::set<std::string>{"127.0.0.5", "127.0.0.60", "127.0.0.100", "127.0.0.150",
                                         "127.0.0.200", "127.0.0.254"}));
        for (const auto& printer : printers) {
            EXPECT_EQ(printer->connections().size(), 1u) << printer->address();
        }
    }
#endif
}

TEST(ScanSubnetLimits, NoDescriptorAtAllIsReportedAsHostsLeftUnchecked) {
#ifdef _WIN32
    GTEST_SKIP() << "lowers RLIMIT_NOFILE in a forked child: POSIX only";
#else
    std::vector<std::unique_ptr<FakePrinter>> printers;
    auto swept = sweep_with_spare_descriptors(
        0, [&] { printers = printers_at({5}, Behaviour::status_code("00")); });

    EXPECT_TRUE(swept.limit_held);
    EXPECT_EQ(swept.progress_calls, SWEEP_PROGRESS_STEPS);
    EXPECT_EQ(swept.unchecked, 254);
    EXPECT_TRUE(swept.found.empty());
    EXPECT_TRUE(printers.front()->connections().empty());
#endif
}

TEST(ScanSubnetLimits, NoMoreThan120ConnectionsAreOpenAtOnce) {
    // 130 listeners that hold every connection for the probe's whole read limit: the first
    // 2 s see exactly as many connections as may be open at once.
    std::vector<int> hosts(130);
    std::iota(hosts.begin(), hosts.end(), 1);
    auto listeners = printers_at(hosts, Behaviour::silent());

    scan_subnet(
        "127.0.0", [](int, int) {}, [](const ScanResult&) {},
        [](const std::vector<ScanResult>&, int) {});

    std::vector<testing::Clock::time_point> accepted;
    for (const auto& listener : listeners) {
        for (const auto& connection : listener->connections()) {
            accepted.push_back(connection.accepted_at);
        }
    }
    ASSERT_EQ(accepted.size(), 130u);
    std::sort(accepted.begin(), accepted.end());
    const auto before_any_probe_ended = accepted.front() + 1s;
    const auto early = std::count_if(accepted.begin(), accepted.end(),
                                     [&](auto at) { return at < before_any_probe_ended; });
    EXPECT_EQ(early, SWEEP_WORKERS);
}

} // namespace
} // namespace pelorix

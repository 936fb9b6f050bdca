#pragma once

// A stand-in for a device on port 9100, bound to one loopback (or lab) address. It answers
// each connection as its Behaviour says and records what it received and when.

#include "tests/support/socket_compat.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelorix::testing {

using Clock = std::chrono::steady_clock;

// One send of the reply, `delay` after the previous one (or after the trigger).
struct ReplyStep {
    std::chrono::milliseconds delay{0};
    std::string bytes;
};

enum class Ending {
    HoldOpen, // keep the connection and go on recording until the client closes
    Close,    // orderly close after the last step
    Reset,    // abortive close (RST) after the last step
};

struct Behaviour {
    // The reply starts once this many bytes have arrived; 0 starts it on accept. The
    // default is both command lines of the status query.
    std::size_t reply_after_bytes = 29;
    std::vector<ReplyStep> steps;
    Ending ending = Ending::HoldOpen;

    static Behaviour status_code(const std::string& code,
                                 std::chrono::milliseconds delay = std::chrono::milliseconds{0});
    static Behaviour raw_reply(std::string bytes,
                               std::chrono::milliseconds delay = std::chrono::milliseconds{0});
    static Behaviour split_reply(std::string first, std::chrono::milliseconds gap,
                                 std::string rest);
    static Behaviour silent();
    static Behaviour close_on_accept();
    static Behaviour reset_on_accept();
    static Behaviour junk_flood(std::size_t bytes);
    static Behaviour dribble(const std::string& bytes, std::chrono::milliseconds gap);
};

struct ReceivedChunk {
    Clock::time_point at;
    std::string bytes;
};

struct ConnectionRecord {
    Clock::time_point accepted_at;
    std::vector<ReceivedChunk> chunks;
    bool client_closed = false;

    std::string received() const;
};

class FakePrinter {
public:
    // Listens on address:port; port 0 takes a free one. Throws std::runtime_error when the
    // address cannot be bound.
    FakePrinter(std::string address, Behaviour behaviour, int port = 0);
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;
    ~FakePrinter();

    const std::string& address() const { return bound_address; }
    int port() const { return listen_port; }

    // A snapshot of every connection so far, in the order they were accepted.
    std::vector<ConnectionRecord> connections() const;
    // Waits until `count` connections have been seen and the client has closed each.
    bool wait_for_closed_connections(std::size_t count, std::chrono::milliseconds limit) const;

private:
    void accept_loop();
    void serve(Socket client, std::size_t index);
    void record(std::size_t index, std::string bytes);

    std::string bound_address;
    Behaviour how_to_answer;
    OwnedSocket listener;
    int listen_port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<ConnectionRecord> records;
    std::vector<std::thread> handlers;
    std::thread acceptor;
};

} // namespace pelorix::testing

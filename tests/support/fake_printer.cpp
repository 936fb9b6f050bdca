#include "tests/support/fake_printer.h"

#include <algorithm>
#include <stdexcept>

namespace pelorix::testing {

namespace {
using namespace std::chrono_literals;

// How often the loops look at the stop flag.
constexpr auto POLL_SLICE = 20ms;

// One send may take only part of the bytes, so the loop drops what went out and goes on with the
// rest.
void send_fully(Socket socket, std::string_view bytes) {
    while (!bytes.empty()) {
        long long n = send_some(socket, bytes);
        if (n <= 0) {
            return; // the client has gone; that is its right
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}
} // namespace

Behaviour Behaviour::status_code(const std::string& code, std::chrono::milliseconds delay) {
    return raw_reply(code + "\r\n", delay);
}

Behaviour Behaviour::raw_reply(std::string bytes, std::chrono::milliseconds delay) {
    Behaviour b;
    b.steps.push_back({delay, std::move(bytes)});
    return b;
}

// The gap starts when the first part has been sent, as serve sets each next due time after a send.
Behaviour Behaviour::split_reply(std::string first, std::chrono::milliseconds gap,
                                 std::string rest) {
    Behaviour b;
    b.steps.push_back({0ms, std::move(first)});
    b.steps.push_back({gap, std::move(rest)});
    return b;
}

// Has no steps, so serve only reads and records and never sends a byte.
Behaviour Behaviour::silent() {
    return Behaviour{};
}

// With no bytes to wait for and no steps to send, serve reaches the ending on its first pass,
// before it reads anything.
Behaviour Behaviour::close_on_accept() {
    Behaviour b;
    b.reply_after_bytes = 0;
    b.ending = Ending::Close;
    return b;
}

Behaviour Behaviour::reset_on_accept() {
    Behaviour b;
    b.reply_after_bytes = 0;
    b.ending = Ending::Reset;
    return b;
}

Behaviour Behaviour::junk_flood(std::size_t bytes) {
    Behaviour b;
    std::string junk(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i) {
        // Repeats the digits: 12 bytes give 012345678901.
        junk[i] = static_cast<char>('0' + i % 10);
    }
    b.steps.push_back({0ms, std::move(junk)});
    return b;
}

Behaviour Behaviour::dribble(const std::string& bytes, std::chrono::milliseconds gap) {
    Behaviour b;
    // One step per character, each delayed from the one before. "62" with a gap of 100 ms sends 6
    // after about 100 ms and 2 after about 200 ms.
    for (char c : bytes) {
        b.steps.push_back({gap, std::string(1, c)});
    }
    return b;
}

std::string ConnectionRecord::received() const {
    std::string all;
    for (const auto& chunk : chunks) {
        all += chunk.bytes;
    }
    return all;
}

FakePrinter::FakePrinter(std::string address, Behaviour behaviour, int port)
    : bound_address(std::move(address)), how_to_answer(std::move(behaviour)),
      listener(listen_tcp(bound_address, port, 64)), listen_port(bound_port(listener.get())) {
    if (!listener.valid() || listen_port == 0) {
        throw std::runtime_error("fake printer: cannot listen on " + bound_address + ":" +
                                 std::to_string(port));
    }
    acceptor = std::thread([this] { accept_loop(); });
}

FakePrinter::~FakePrinter() {
    stopping = true;
    acceptor.join();
    for (auto& handler : handlers) {
        handler.join();
    }
}

std::vector<ConnectionRecord> FakePrinter::connections() const {
    std::lock_guard lock(mutex);
    return records;
}

bool FakePrinter::wait_for_closed_connections(std::size_t count,
                                              std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        {
            std::lock_guard lock(mutex);
            std::size_t closed = 0;
            for (const auto& r : records) {
                closed += r.client_closed ? 1 : 0;
            }
            if (closed >= count) {
                return true;
            }
        }
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
}

void FakePrinter::accept_loop() {
    while (!stopping) {
        if (!wait_readable(listener.get(), POLL_SLICE)) {
            continue;
        }
        OwnedSocket client = accept_connection(listener.get());
        if (!client.valid()) {
            continue;
        }
        std::size_t index;
        {
            std::lock_guard lock(mutex);
            index = records.size();
            records.push_back({Clock::now(), {}, false});
        }
        handlers.emplace_back(
            [this, client = std::move(client), index] { serve(client.get(), index); });
    }
}

void FakePrinter::record(std::size_t index, std::string bytes) {
    std::lock_guard lock(mutex);
    if (bytes.empty()) {
        records[index].client_closed = true;
    } else {
        records[index].chunks.push_back({Clock::now(), std::move(bytes)});
    }
}

// Reads everything the client sends while the reply steps go out on their own schedule.
void FakePrinter::serve(Socket client, std::size_t index) {
    std::size_t received = 0;
    std::size_t next_step = 0;
    bool replying = how_to_answer.reply_after_bytes == 0;
    auto step_due =
        Clock::now() + (how_to_answer.steps.empty() ? std::chrono::milliseconds{0}
                                                    : how_to_answer.steps.front().delay);
    bool client_open = true;

    while (!stopping) {
        if (replying && next_step < how_to_answer.steps.size() && Clock::now() >= step_due) {
            send_fully(client, how_to_answer.steps[next_step].bytes);
            ++next_step;
            if (next_step < how_to_answer.steps.size()) {
                step_due = Clock::now() + how_to_answer.steps[next_step].delay;
            }
            continue;
        }
        if (replying && next_step == how_to_answer.steps.size() &&
            how_to_answer.ending != Ending::HoldOpen) {
            break;
        }
        if (!client_open) {
            break;
        }
        auto wait = POLL_SLICE;
        if (replying && next_step < how_to_answer.steps.size()) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(step_due - Clock::now());
            wait = std::max(std::chrono::milliseconds{0}, std::min(wait, left));
        }
        if (!wait_readable(client, wait)) {
            continue;
        }
        char buffer[4096];
        long long n = receive_some(client, buffer, sizeof buffer);
        if (n <= 0) {
            record(index, {});
            client_open = false;
            continue;
        }
        record(index, std::string(buffer, static_cast<std::size_t>(n)));
        received += static_cast<std::size_t>(n);
        if (!replying && received >= how_to_answer.reply_after_bytes) {
            replying = true;
            if (!how_to_answer.steps.empty()) {
                step_due = Clock::now() + how_to_answer.steps.front().delay;
            }
        }
    }
    if (how_to_answer.ending == Ending::Reset) {
        reset_on_close(client);
    }
}

} // namespace pelorix::testing

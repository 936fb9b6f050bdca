// A slow link for the lab: passes every frame between two interfaces of the namespace it
// runs in, each one DELAY_MS after it arrived, in both directions and in order. This kernel
// has no netem, so the lab delays its link here. Frames are read and written with their
// virtio-net header, so checksums the sender left to the hardware stay left to it.
//
//   link_delay IF_A IF_B DELAY_MS
//
// Prints "ready" once both interfaces are open; runs until SIGTERM or SIGINT.

#include "lab/until_stopped.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <iostream>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {
using pelorix::lab::stopping;
using Clock = std::chrono::steady_clock;

// Room for the largest frame a veth may hand over in one piece (GRO), and its header.
constexpr std::size_t FRAME_MAX_BYTES = 65536 + 64;

class PacketSocket {
public:
    explicit PacketSocket(const std::string& link)
        : socket_fd(::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(ETH_P_ALL))),
          link_index(static_cast<int>(::if_nametoindex(link.c_str()))) {
        const int on = 1;
        sockaddr_ll bound{};
        bound.sll_family = AF_PACKET;
        bound.sll_protocol = htons(ETH_P_ALL);
        bound.sll_ifindex = link_index;
        packet_mreq promiscuous{};
        promiscuous.mr_ifindex = link_index;
        promiscuous.mr_type = PACKET_MR_PROMISC;
        if (socket_fd < 0 || link_index == 0 ||
            ::setsockopt(socket_fd, SOL_PACKET, PACKET_VNET_HDR, &on, sizeof on) != 0 ||
            ::setsockopt(socket_fd, SOL_PACKET, PACKET_IGNORE_OUTGOING, &on, sizeof on) != 0 ||
            ::setsockopt(socket_fd, SOL_PACKET, PACKET_ADD_MEMBERSHIP, &promiscuous,
                         sizeof promiscuous) != 0 ||
            ::bind(socket_fd, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0) {
            const std::string reason = std::strerror(errno);
            if (socket_fd >= 0) {
                ::close(socket_fd);
            }
            throw std::runtime_error("cannot open " + link + ": " + reason);
        }
    }
    PacketSocket(const PacketSocket&) = delete;
    PacketSocket& operator=(const PacketSocket&) = delete;
    ~PacketSocket() { ::close(socket_fd); }

    int fd() const { return socket_fd; }

    // One frame with its header, or nothing when none is waiting.
    bool receive(std::vector<char>& frame) const {
        frame.resize(FRAME_MAX_BYTES);
        const auto length = ::recv(socket_fd, frame.data(), frame.size(), MSG_DONTWAIT);
        if (length <= 0) {
            return false;
        }
        frame.resize(static_cast<std::size_t>(length));
        return true;
    }

    void send(const std::vector<char>& frame) const {
        // A frame the link cannot take now is lost, as on a real link.
        (void)::send(socket_fd, frame.data(), frame.size(), MSG_DONTWAIT);
    }

private:
    int socket_fd;
    int link_index;
};

struct Held {
    Clock::time_point due;
    std::vector<char> frame;
};

// Frames read from one side, waiting to be written to the other.
struct Direction {
    const PacketSocket& from;
    const PacketSocket& to;
    std::deque<Held> held;
};

int run(const std::string& a, const std::string& b, std::chrono::milliseconds delay) {
    const PacketSocket side_a(a);
    const PacketSocket side_b(b);
    std::array<Direction, 2> directions{Direction{side_a, side_b, {}},
                                        Direction{side_b, side_a, {}}};
    std::cout << "ready" << std::endl;

    std::vector<char> frame;
    while (!stopping) {
        const auto now = Clock::now();
        auto next_due = Clock::time_point::max();
        for (auto& direction : directions) {
            while (!direction.held.empty() && direction.held.front().due <= now) {
                direction.to.send(direction.held.front().frame);
                direction.held.pop_front();
            }
            if (!direction.held.empty()) {
                next_due = std::min(next_due, direction.held.front().due);
            }
        }
        std::array<pollfd, 2> ready{pollfd{side_a.fd(), POLLIN, 0}, pollfd{side_b.fd(), POLLIN, 0}};
        timespec wait{1, 0}; // also how soon a stop is noticed
        if (next_due != Clock::time_point::max()) {
            const auto left = std::max(Clock::duration::zero(), next_due - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        }
        if (::ppoll(ready.data(), ready.size(), &wait, nullptr) <= 0) {
            continue;
        }
        for (std::size_t i = 0; i < directions.size(); ++i) {
            if (!(ready[i].revents & POLLIN)) {
                continue;
            }
            while (directions[i].from.receive(frame)) {
                directions[i].held.push_back({Clock::now() + delay, frame});
            }
        }
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "usage: link_delay IF_A IF_B DELAY_MS\n";
        return 2;
    }
    return pelorix::lab::run_until_stopped("link_delay", [&] {
        return run(argv[1], argv[2], std::chrono::milliseconds(std::stoi(argv[3])));
    });
}

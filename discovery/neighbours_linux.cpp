/*
 * Reads the kernel's IPv4 neighbour table over a netlink socket. One request asks for a dump;
 * known_neighbours then receives buffers of messages until the kernel marks the end, and
 * known_address takes the address out of each entry. The set is returned only after that end mark,
 * so a table read in part counts as not read at all.
 */
#include "discovery/neighbours.h"
#include "discovery/socket.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

namespace pelorix {

// The kernel's netlink macros are C: casts and arithmetic the warning set would flag.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-align"

namespace {
// The states are single bits, so one mask tests them all; incomplete and failed entries fall
// outside it.
constexpr unsigned KNOWN_STATES = NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE;

bool ask_for_the_table(int fd) {
    struct {
        nlmsghdr header;
        ndmsg body;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ndmsg));
    request.header.nlmsg_type = RTM_GETNEIGH;
    // The dump flag asks for the whole table instead of a single entry.
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.body.ndm_family = AF_INET;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    return ::sendto(fd, &request, request.header.nlmsg_len, 0,
                    reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) >= 0;
}

// The address of one neighbour message when its state says the hardware address is known.
std::optional<std::string> known_address(const nlmsghdr* message) {
    const auto* entry = static_cast<const ndmsg*>(NLMSG_DATA(message));
    if (entry->ndm_family != AF_INET || (entry->ndm_state & KNOWN_STATES) == 0) {
        return std::nullopt;
    }
    // Counts the attribute bytes left: RTA_NEXT subtracts each attribute's aligned size, and
    // RTA_OK ends the walk once no whole attribute fits.
    auto length = static_cast<int>(RTM_PAYLOAD(message));
    for (const rtattr* attribute = RTM_RTA(entry); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        if (attribute->rta_type == NDA_DST && RTA_PAYLOAD(attribute) == sizeof(std::uint32_t)) {
            std::uint32_t address = 0;
            // Copies the four bytes as they are, in network byte order, which is what ipv4_text is
            // also given elsewhere for s_addr.
            std::memcpy(&address, RTA_DATA(attribute), sizeof address);
            return net::ipv4_text(address);
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<std::set<std::string>> known_neighbours() noexcept {
    try {
        const net::OwnedSocket netlink(
            net::SocketHandle(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)));
        if (!netlink || !ask_for_the_table(netlink.get().native())) {
            return std::nullopt;
        }
        std::set<std::string> known;
        // Message headers are read in place, so the character buffer must have their alignment.
        alignas(nlmsghdr) std::array<char, 16384> buffer{};
        for (;;) {
            ssize_t received = ::recv(netlink.get().native(), buffer.data(), buffer.size(), 0);
            // A signal only interrupted the wait; the dump is still pending, so receive again.
            if (received < 0 && errno == EINTR) {
                continue;
            }
            // The end mark has not come yet, so the addresses gathered so far are dropped.
            if (received <= 0) {
                return std::nullopt;
            }
            auto left = static_cast<unsigned>(received);
            for (auto* message = reinterpret_cast<const nlmsghdr*>(buffer.data());
                 NLMSG_OK(message, left); message = NLMSG_NEXT(message, left)) {
                // A dump can span several receives, and only this message completes it. A table
                // without matching entries gives an empty set, which differs from nothing.
                if (message->nlmsg_type == NLMSG_DONE) {
                    return known;
                }
                if (message->nlmsg_type == NLMSG_ERROR) {
                    return std::nullopt;
                }
                if (message->nlmsg_type == RTM_NEWNEIGH) {
                    if (auto address = known_address(message)) {
                        known.insert(std::move(*address));
                    }
                }
            }
        }
    } catch (...) {
        return std::nullopt;
    }
}

#pragma GCC diagnostic pop

} // namespace pelorix

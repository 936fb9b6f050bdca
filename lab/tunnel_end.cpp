// The far end of a VPN tunnel that leads nowhere: makes a tun device (a point-to-point link
// with no link-layer address, as VPN clients make) in the namespace it runs in and takes
// every packet the system sends into it, and drops it. The device's own counters then say
// how much went into the tunnel.
//
//   tunnel_end NAME
//
// Prints "ready" once the device exists; runs until SIGTERM or SIGINT, and the device goes
// with it.

#include "lab/until_stopped.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
using pelorix::lab::stopping;

int run(const std::string& name) {
    const int fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (fd < 0 || ::ioctl(fd, TUNSETIFF, &request) != 0) {
        const std::string reason = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot make tun device " + name + ": " + reason);
    }
    std::cout << "ready" << std::endl;
    std::array<char, 65536> packet{};
    while (!stopping) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 1000) > 0) {
            (void)::read(fd, packet.data(), packet.size());
        }
    }
    ::close(fd);
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: tunnel_end NAME\n";
        return 2;
    }
    return pelorix::lab::run_until_stopped("tunnel_end", [&] { return run(argv[1]); });
}

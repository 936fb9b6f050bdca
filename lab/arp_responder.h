#pragma once

// Answers ARP requests on one link in place of the kernel (whose replies the lab has
// switched off there), each address with the delay or loss its scenario line gives.

#include "lab/scenario.h"

#include <array>
#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace pelorix::lab {

class ArpResponder {
public:
    // Answers for every IPv4 address `link` holds; `answers` says how, by address, and an
    // address it does not name is answered at once. Throws std::runtime_error when the
    // link cannot be opened.
    ArpResponder(const std::string& link, std::map<std::string, ArpAnswer> answers);
    ArpResponder(const ArpResponder&) = delete;
    ArpResponder& operator=(const ArpResponder&) = delete;
    ~ArpResponder();

private:
    void serve();

    int packet_socket = -1;
    int link_index = 0;
    std::array<unsigned char, 6> hardware_address{};
    std::map<std::string, ArpAnswer> answers_by_address;
    std::atomic<bool> stopping{false};
    std::thread serving_thread;
};

} // namespace pelorix::lab

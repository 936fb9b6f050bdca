/*
 * Has the lab script make the devices write their report, then reads the file whose path the
 * script prints. fetch_lab_report takes the lab's name from the environment, request_report runs
 * the script, and value_of checks and strips the key of each field. A line with too few fields or
 * an unexpected key throws, so a changed report format shows up as an error instead of wrong
 * numbers.
 */
#include "tests/lab/lab_report.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace pelorix::lab {

namespace {
// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "chunks=2" with key "chunks" gives "2".
std::string value_of(const std::string& field, const std::string& key) {
    if (field.rfind(key + "=", 0) != 0) {
        throw std::runtime_error("lab report: expected " + key + "= in '" + field + "'");
    }
    return field.substr(key.size() + 1);
}

// `lab report NAME` prints the path of the report it made the devices write.
std::string request_report(const std::string& lab) {
    const std::string command = std::string(PELORIX_LAB_SCRIPT) + " report " + lab;
    // The deleter closes the pipe and waits for the script on each way out, the throw below
    // included.
    std::unique_ptr<FILE, int (*)(FILE*)> out(::popen(command.c_str(), "r"), ::pclose);
    if (!out) {
        throw std::runtime_error("lab report: cannot run " + command);
    }
    std::array<char, 4096> line{};
    if (!std::fgets(line.data(), line.size(), out.get())) {
        throw std::runtime_error("lab report: " + command + " printed nothing");
    }
    std::string path(line.data());
    // fgets keeps the line end, which would otherwise become part of the file name.
    while (!path.empty() && path.back() == '\n') {
        path.pop_back();
    }
    return path;
}
} // namespace

std::map<std::string, std::vector<ReportedConnection>> fetch_lab_report() {
    const char* lab = std::getenv("PELORIX_LAB");
    if (!lab) {
        throw std::runtime_error("lab report: not run inside a lab (lab/lab run ...)");
    }
    std::ifstream report(request_report(lab));
    std::map<std::string, std::vector<ReportedConnection>> connections;
    std::string line;
    while (std::getline(report, line)) {
        std::istringstream fields(line);
        std::string address, number, received, chunks, spread, closed;
        // Splits at blanks, so no value may contain one. The second word, number, is read only to
        // step past it.
        if (!(fields >> address >> number >> received >> chunks >> spread >> closed)) {
            throw std::runtime_error("lab report: malformed line '" + line + "'");
        }
        // The first line for an address creates its entry; later ones are appended in file order.
        connections[address].push_back(
            {value_of(received, "received"), std::stoi(value_of(chunks, "chunks")),
             std::stoi(value_of(spread, "first_to_last_ms")), value_of(closed, "closed") == "yes"});
    }
    return connections;
}

} // namespace pelorix::lab

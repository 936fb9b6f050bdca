#include "lab/lab_namespace.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace pelorix::lab {

bool in_lab_client_namespace() {
    struct stat mine {};
    if (stat("/proc/self/ns/net", &mine) != 0) {
        return false;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/run/netns", error)) {
        const auto name = entry.path().filename().string();
        struct stat lab {};
        if (name.starts_with("plab-") && name.ends_with("-client") &&
            stat(entry.path().c_str(), &lab) == 0 && lab.st_dev == mine.st_dev &&
            lab.st_ino == mine.st_ino) {
            return true;
        }
    }
    return false;
}

} // namespace pelorix::lab

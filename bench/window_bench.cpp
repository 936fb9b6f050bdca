// Starts the program and measures its window from outside, through DISPLAY: the time from
// process start to the window being mapped and to its first drawing, and, after it has been
// closed the way a window manager closes it, the peak memory of the whole run.
//
//   window_bench PROGRAM RUN_MS
//
// RUN_MS is how long the window stays open (long enough for a whole sweep). Run it inside a
// lab client namespace (bench/run does that), since the program sweeps its network.

#include "lab/x_window.h"

#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
using namespace pelorix::lab;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Drawn once it shows more than one colour: an unpainted window is one flat background.
bool is_drawn(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < attributes.height && !varied; y += 4) {
        for (int x = 0; x < attributes.width && !varied; x += 4) {
            varied = XGetPixel(image, x, y) != first;
        }
    }
    XDestroyImage(image);
    return varied;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: window_bench PROGRAM RUN_MS\n";
        return 2;
    }
    try {
        auto display = open_display();
        const auto run_for = std::chrono::milliseconds(std::stoi(argv[2]));
        const auto start = Clock::now();
        pid_t child = fork();
        if (child == 0) {
            execl(argv[1], argv[1], static_cast<char*>(nullptr));
            _exit(127);
        }
        Window window = wait_for_window(display.get(), "Pelorix", 5s);
        if (window == None) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            std::cerr << "window_bench: no window within 5 s\n";
            return 1;
        }
        const double mapped_ms = ms_since(start);
        while (!is_drawn(display.get(), window) && Clock::now() - start < 5s) {
            std::this_thread::sleep_for(1ms);
        }
        const double drawn_ms = ms_since(start);

        std::this_thread::sleep_until(start + run_for);
        request_close(display.get(), window);
        const auto closed = Clock::now();
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        std::printf("window_mapped_ms=%.0f window_drawn_ms=%.0f peak_rss_mb=%.1f "
                    "close_to_exit_ms=%.0f exit_status=%d\n",
                    mapped_ms, drawn_ms, static_cast<double>(usage.ru_maxrss) / 1024.0,
                    ms_since(closed), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "window_bench: " << error.what() << '\n';
        return 1;
    }
}

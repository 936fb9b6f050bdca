// Drives the program's window from a lab script, through DISPLAY:
//
//   x_window wait TITLE LIMIT_MS     waits until the window is on screen (exit 1: it is not)
//   x_window close TITLE             asks it to close, as the close box does
//   x_window shot TITLE FILE.png     saves a picture of it
//   x_window icons TITLE             prints the sizes of its icons, as 16x16 32x32 ...
//                                    (exit 1: it has none)

#include "lab/x_window.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    using namespace pelorix::lab;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "wait") {
            auto display = open_display();
            auto limit = std::chrono::milliseconds(std::stoi(args[2]));
            return wait_for_window(display.get(), args[1], limit) != None ? 0 : 1;
        }
        if ((args.size() == 2 && (args[0] == "close" || args[0] == "icons")) ||
            (args.size() == 3 && args[0] == "shot")) {
            auto display = open_display();
            Window window = wait_for_window(display.get(), args[1], std::chrono::milliseconds{0});
            if (window == None) {
                std::cerr << "x_window: no window titled " << args[1] << " on screen\n";
                return 1;
            }
            if (args[0] == "icons") {
                const auto sizes = icon_sizes(display.get(), window);
                for (const auto& [width, height] : sizes) {
                    std::cout << width << 'x' << height << ' ';
                }
                std::cout << '\n';
                return sizes.empty() ? 1 : 0;
            }
            if (args[0] == "close") {
                request_close(display.get(), window);
            } else {
                save_screenshot(display.get(), window, args[2]);
            }
            return 0;
        }
        std::cerr << "usage: x_window wait TITLE LIMIT_MS | close TITLE | shot TITLE FILE.png | "
                     "icons TITLE\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "x_window: " << error.what() << '\n';
        return 1;
    }
}

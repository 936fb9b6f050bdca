#include "lab/x_window.h"

#include "lab/png_file.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <climits>
#include <poll.h>
#include <stdexcept>

namespace pelorix::lab {

namespace {
using Clock = std::chrono::steady_clock;

// Windows come and go while the tree is walked (Wine makes short-lived ones of its own): one
// that has gone is just not the window looked for. Other errors end the tool as before.
XErrorHandler default_error_handler = nullptr;

int ignore_gone_windows(Display* display, XErrorEvent* error) {
    return error->error_code == BadWindow ? 0 : default_error_handler(display, error);
}

bool has_title(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    bool same = XFetchName(display, window, &name) != 0 && name && title == name;
    if (name) {
        XFree(name);
    }
    return same;
}

// Depth first, so that it also finds windows a window manager has put into frames.
Window find_viewable(Display* display, Window parent, const std::string& title) {
    Window root = 0, grandparent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &grandparent, &children, &count)) {
        return None;
    }
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes{};
        if (has_title(display, children[i], title) &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found = children[i];
        } else {
            found = find_viewable(display, children[i], title);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}
} // namespace

DisplayHandle open_display() {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        throw std::runtime_error("cannot open the X display (DISPLAY is unset or unreachable)");
    }
    if (!default_error_handler) {
        default_error_handler = XSetErrorHandler(ignore_gone_windows);
    }
    return display;
}

Window wait_for_window(Display* display, const std::string& title,
                       std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // Every map below the root wakes the wait at once; the poll is only the fallback.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    for (;;) {
        Window window = find_viewable(display, DefaultRootWindow(display), title);
        if (window != None || Clock::now() >= deadline) {
            return window;
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, 5);
    }
}

void request_close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

std::vector<std::pair<int, int>> icon_sizes(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<std::pair<int, int>> sizes;
    // Xlib hands 32-bit items over as longs. The length is in 32-bit units: ask for all.
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, False, XA_CARDINAL, &type,
                           &format, &count, &left, &data) != Success) {
        return sizes;
    }
    if (data && type == XA_CARDINAL && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        // Each icon: width, height, then width x height ARGB pixels.
        for (unsigned long at = 0; at + 2 <= count;) {
            const unsigned long width = items[at], height = items[at + 1];
            if (width == 0 || height == 0 || width * height > count - at - 2) {
                break;
            }
            sizes.emplace_back(static_cast<int>(width), static_cast<int>(height));
            at += 2 + width * height;
        }
    }
    if (data) {
        XFree(data);
    }
    return sizes;
}

void save_screenshot(Display* display, Window window, const std::string& path) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        throw std::runtime_error("the window has gone");
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        throw std::runtime_error("cannot read the window's pixels");
    }
    std::vector<std::uint32_t> rgb;
    rgb.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu);
        }
    }
    XDestroyImage(image);
    if (!save_png(rgb, attributes.width, attributes.height, path)) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace pelorix::lab

/*
 * Predicts from the command line and the environment whether Qt will find a display.
 * MissingDisplay goes through the platform names in order, asks MissingX11 or MissingWayland about
 * those it knows, and stops at the first with nothing missing. Only when every entry fails are the
 * reasons joined into one line. A platform or DISPLAY form that the checks do not know passes,
 * which leaves the attempt to Qt.
 */
#include "platform/shell/display_check.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace kelvo {
namespace {

// An unset variable and an empty one look the same to the callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether a Unix socket answers at an address; an abstract one begins with '\0'.
bool SocketAnswers(const std::string& address) {
    sockaddr_un where{};
    // An address that would fill sun_path is refused as well, so a path keeps a zero byte after
    // it.
    if (address.empty() || address.size() >= sizeof(where.sun_path)) return false;
    where.sun_family = AF_UNIX;
    std::memcpy(where.sun_path, address.data(), address.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The exact length matters for an abstract name, where trailing zero bytes would count as part
    // of the name.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size());
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0;
    ::close(fd);
    return answered;
}

// An X display named ":N" or "unix:N" (a screen ".S" may follow) is a local
// server's socket, abstract or in /tmp/.X11-unix; that one is tried. Any other
// form (a host, a launchd path) is left to Qt.
std::optional<std::string> MissingX11() {
    const std::string display = Environment("DISPLAY");
    if (display.empty()) return "DISPLAY is not set";
    std::string_view number(display);
    // Removes four characters, not five: "unix:0" becomes ":0" and then passes the same test as
    // the short form.
    if (number.starts_with("unix:")) number.remove_prefix(4);
    if (!number.starts_with(':')) return std::nullopt;
    number.remove_prefix(1);
    // Cuts off the screen: "0.1" becomes "0"; without a dot, npos keeps the whole text.
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string path = "/tmp/.X11-unix/X" + std::string(number);
    if (SocketAnswers(std::string(1, '\0') + path) || SocketAnswers(path)) return std::nullopt;
    return "no X server answers on DISPLAY " + display;
}

std::optional<std::string> MissingWayland() {
    // WAYLAND_SOCKET passes on a connection that is already open, so there is no path to look for.
    if (!Environment("WAYLAND_SOCKET").empty()) return std::nullopt;
    std::string name = Environment("WAYLAND_DISPLAY");
    const bool named = !name.empty();
    if (!named) name = "wayland-0";
    const std::string path =
        name.starts_with('/') ? name : Environment("XDG_RUNTIME_DIR") + "/" + name;
    struct stat info {};
    // Only the socket file's presence is tested here; unlike for X11, no connection is tried.
    if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return std::nullopt;
    if (!named) return "WAYLAND_DISPLAY is not set";
    return "no Wayland display at " + path;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= list.size()) {
        // The last entry has no semicolon, so npos is clamped to the end; empty entries are
        // skipped, and "xcb;;wayland" yields two parts.
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::string> MissingDisplay(int argc, char** argv) {
    std::string platforms = Environment("QT_QPA_PLATFORM");
    // Stops one word early because the option needs a value; the last one given wins over earlier
    // ones and over the environment.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view word(argv[i]);
        if (word == "-platform" || word == "--platform") platforms = argv[i + 1];
    }
    const bool chosen = !platforms.empty();
    if (!chosen) platforms = "xcb;wayland";

    std::vector<std::string> reasons;
    for (const std::string& entry : Split(platforms)) {
        // Options may follow the name after a colon; only the name decides the check.
        const std::string name = entry.substr(0, entry.find(':'));
        std::optional<std::string> missing;
        if (name == "xcb") {
            missing = MissingX11();
        } else if (name.starts_with("wayland")) {
            missing = MissingWayland();
        }
        if (!missing) return std::nullopt;
        reasons.push_back(*missing);
    }
    if (reasons.empty()) return std::nullopt;
    std::string text = "cannot open a window: ";
    for (size_t i = 0; i < reasons.size(); ++i) text += (i ? ", and " : "") + reasons[i];
    if (!chosen) text += " (start it in a desktop session)";
    return text;
}

}  // namespace kelvo

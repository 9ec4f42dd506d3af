/*
 * Finds a display by connecting to it and returns a hold that says which platform to use. A
 * non-empty QT_QPA_PLATFORM decides alone; otherwise X is tried before Wayland, so a desktop that
 * offers both is reached as xcb. The X connection stays open until the hold is destroyed, while
 * the Wayland one is closed as soon as it has been accepted.
 */
#include "toolkit/qt/display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace velmora {

namespace {

class TXcbHold : public TDisplayHold {
public:
    // Takes over connection, null when there is nothing to hold. platform is kept as a bare
    // pointer, so it must outlive the hold, as a literal does.
    TXcbHold(xcb_connection_t* connection, const char* platform) : connection_(connection), platform_(platform) {}
    ~TXcbHold() override {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }
    TXcbHold(const TXcbHold&) = delete;
    TXcbHold& operator=(const TXcbHold&) = delete;

    const char* Platform() const override { return platform_; }

private:
    xcb_connection_t* connection_;
    const char* platform_;
};

// Nothing held: a compositor serves every connection it accepts.
class TWaylandDisplay : public TDisplayHold {
public:
    const char* Platform() const override { return "wayland"; }
};

// A busy X server refuses a connection now and then; an absent one refuses all of them.
constexpr int ConnectAttempts = 5;
constexpr auto ConnectPause = std::chrono::milliseconds(20);

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// xcb_connect returns an object even when it fails, so success is read from its error state and a
// failed one must still be disconnected to free it. Five attempts pause at most 4 x 20 = 80 ms, as
// the last failure returns at once.
xcb_connection_t* ConnectToX() {
    for (int attempt = 1;; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0) return connection;
        xcb_disconnect(connection);
        if (attempt == ConnectAttempts) return nullptr;
        std::this_thread::sleep_for(ConnectPause);
    }
}

// The compositor's socket as its clients find it: $WAYLAND_DISPLAY, a path or a name in
// $XDG_RUNTIME_DIR.
bool WaylandAnswers() {
    if (!Set("WAYLAND_DISPLAY")) return false;
    std::string path = std::getenv("WAYLAND_DISPLAY");
    if (path.front() != '/') {
        if (!Set("XDG_RUNTIME_DIR")) return false;
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing zero needs room too: where sun_path has 108 bytes, as on Linux, a path of 107
    // characters passes and one of 108 does not.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return connected;
}

}  // namespace

std::unique_ptr<TDisplayHold> HoldDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        if (!std::string_view(platform).starts_with("xcb")) return std::make_unique<TXcbHold>(nullptr, nullptr);
        xcb_connection_t* connection = ConnectToX();
        return connection != nullptr ? std::make_unique<TXcbHold>(connection, nullptr) : nullptr;
    }
    if (Set("DISPLAY")) {
        // An X server that does not answer falls through to Wayland here; with xcb named in
        // QT_QPA_PLATFORM it gives nullptr instead.
        if (xcb_connection_t* connection = ConnectToX()) return std::make_unique<TXcbHold>(connection, "xcb");
    }
    if (WaylandAnswers()) return std::make_unique<TWaylandDisplay>();
    return nullptr;
}

}  // namespace velmora

/*
 * Probes for an X server by connecting to it, and keeps the successful connection open for as long
 * as the caller keeps the returned hold. Failed connections are closed before the next try.
 */
#include "ui/qt/display_probe.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace velmora {

namespace {

// Owns its connection; null stands for a platform that needs none. Copying is barred because two
// owners would disconnect twice.
class TXcbHold : public TDisplayHold {
public:
    explicit TXcbHold(xcb_connection_t* connection) : connection_(connection) {}
    ~TXcbHold() override {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }
    TXcbHold(const TXcbHold&) = delete;
    TXcbHold& operator=(const TXcbHold&) = delete;

private:
    xcb_connection_t* connection_;
};

// A busy X server refuses a connection now and then; an absent one refuses all of them.
constexpr int ConnectAttempts = 5;
constexpr auto ConnectPause = std::chrono::milliseconds(20);

}  // namespace

std::unique_ptr<TDisplayHold> HoldDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0' && !std::string_view(platform).starts_with("xcb")) {
        return std::make_unique<TXcbHold>(nullptr);
    }
    for (int attempt = 1;; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0) return std::make_unique<TXcbHold>(connection);
        // xcb wants a failed connection released too.
        xcb_disconnect(connection);
        // Five attempts have four pauses between them, so giving up adds about 80 ms of waiting.
        if (attempt == ConnectAttempts) return nullptr;
        std::this_thread::sleep_for(ConnectPause);
    }
}

}  // namespace velmora

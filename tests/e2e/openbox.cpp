#include "openbox.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace velmora::test {

TOpenbox::TOpenbox(const TXvfb& screen) {
    // Its own configuration and cache folders: the user's settings must not change what is measured.
    process_ = std::make_unique<TChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                               TEnvironment{{"DISPLAY", screen.Display()},
                                                            {"XDG_CONFIG_HOME", folder_.Folder()},
                                                            {"XDG_CACHE_HOME", folder_.Folder()},
                                                            {"SESSION_MANAGER", std::nullopt}},
                                               folder_.Folder() + "out", folder_.Folder() + "err");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        // An EWMH window manager names itself on the root window once it manages the screen.
        const auto check = RunForOutput({"xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"},
                                        {{"DISPLAY", screen.Display()}}, std::chrono::seconds(5));
        if (check && check->find("window id") != std::string::npos) return;
        if (process_->Wait(std::chrono::milliseconds(20)) || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("Openbox did not start: " + ReadWholeFile(folder_.Folder() + "err"));
        }
    }
}

}  // namespace velmora::test

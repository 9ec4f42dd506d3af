#include "xvfb.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace velmora::test {

TXvfb::TXvfb() {
    const std::string numberFile = folder_.Folder() + "display";
    // -displayfd writes the display number once the server accepts clients; the shell hands it a
    // file for that. Audit level 4 logs each client's connection with its process id.
    server_ = std::make_unique<TChildProcess>(
        std::vector<std::string>{
            "sh", "-c", "exec Xvfb -displayfd 3 -nolisten tcp -audit 4 -screen 0 1024x768x24 3>'" + numberFile + "'"},
        TEnvironment{}, folder_.Folder() + "out", folder_.Folder() + "log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const std::string number = ReadWholeFile(numberFile);
        if (!number.empty() && number.back() == '\n') {
            display_ = ":" + number.substr(0, number.size() - 1);
            return;
        }
        if (server_->Wait(std::chrono::milliseconds(20)) || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("Xvfb did not start: " + ReadWholeFile(folder_.Folder() + "log"));
        }
    }
}

bool TXvfb::Connected(pid_t pid) const {
    return Log().find("pid=" + std::to_string(pid) + " )") != std::string::npos;
}

std::string TXvfb::Log() const {
    return ReadWholeFile(folder_.Folder() + "log");
}

}  // namespace velmora::test

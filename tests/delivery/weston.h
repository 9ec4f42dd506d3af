// A headless Wayland compositor (Debian's weston) of the test's own, in a private runtime folder,
// logging every request and event of its clients; and a pass-through of one client's connection
// to it that can add a close request for a window, as the compositor sends when the user closes it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "child_process.h"
#include "temp_folder.h"

namespace velmora::test {

class TWeston {
public:
    // Starts the compositor; throws when it does not accept clients within 10 s.
    TWeston();

    // The private folder, for XDG_RUNTIME_DIR.
    const std::string& RuntimeFolder() const { return runtime_; }
    // The compositor's socket name there, for WAYLAND_DISPLAY.
    static constexpr const char* Socket = "velmora-weston";

    // The protocol log so far.
    std::string Log() const;

private:
    TTempFolder folder_;
    std::string runtime_;
    std::unique_ptr<TChildProcess> weston_;
};

// The toplevel window titled title in the log, once its surface was put on an output: the
// compositor shows it there. Returns the toplevel's object id, empty when it isn't shown.
std::optional<std::uint32_t> ShownToplevel(const std::string& log, const std::string& title);

// Listens on socket name in the runtime folder and passes each client's connection, one at a
// time, to the compositor's socket, both ways, descriptors included.
class TWaylandPassThrough {
public:
    TWaylandPassThrough(const std::string& runtimeFolder, const std::string& name, const std::string& compositor);
    ~TWaylandPassThrough();
    TWaylandPassThrough(const TWaylandPassThrough&) = delete;
    TWaylandPassThrough& operator=(const TWaylandPassThrough&) = delete;

    // Adds xdg_toplevel.close for toplevel to the compositor's events, between two of them.
    void Close(std::uint32_t toplevel);

private:
    void Serve();
    // Passes one client's connection until either end closes; true when the pass-through ends.
    bool Relay(int client, int server);

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::string compositor_;
    std::mutex mutex_;
    std::optional<std::uint32_t> closing_;
    std::thread thread_;
};

}  // namespace velmora::test

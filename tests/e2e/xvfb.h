// A virtual X server of the test's own, on a display number it picks itself; it logs every client
// that connects, with the client's process id.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include "child_process.h"
#include "temp_folder.h"

namespace velmora::test {

class TXvfb {
public:
    // Starts the server; throws when it is not ready within 10 s.
    TXvfb();

    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }

    // True when the process pid has connected to the server so far.
    bool Connected(pid_t pid) const;

    // What the server has logged so far.
    std::string Log() const;

private:
    TTempFolder folder_;
    std::unique_ptr<TChildProcess> server_;
    std::string display_;
};

}  // namespace velmora::test

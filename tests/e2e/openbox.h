// The Openbox window manager on a test's X server, with its default configuration: the frames,
// stacking and window states a desktop user sees.
#pragma once

#include <memory>
#include <string>

#include "child_process.h"
#include "temp_folder.h"
#include "xvfb.h"

namespace velmora::test {

class TOpenbox {
public:
    // Starts Openbox on screen and returns once it manages the screen; throws when it does not
    // within 10 s.
    explicit TOpenbox(const TXvfb& screen);

private:
    TTempFolder folder_;
    std::unique_ptr<TChildProcess> process_;
};

}  // namespace velmora::test

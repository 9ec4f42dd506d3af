// The desktop's accessibility bus for one test suite: a private D-Bus session bus of its own
// configuration (no service started on demand) and home folder, with at-spi-bus-launcher on it
// reporting assistive technologies on (org.a11y.Status IsEnabled), as on a desktop whose screen
// reader is running when a program starts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace velmora::test {

class TAccessibilityBus {
public:
    // Starts the session bus and the launcher; throws when the accessibility bus is not ready
    // with IsEnabled true within 10 s.
    TAccessibilityBus();
    // The launcher goes first, taking its accessibility bus with it; the registry daemon that bus
    // started ends with the session bus.
    ~TAccessibilityBus();
    TAccessibilityBus(const TAccessibilityBus&) = delete;
    TAccessibilityBus& operator=(const TAccessibilityBus&) = delete;

    // What a program needs to find the bus: the session bus address and the home folder.
    TEnvironment Environment() const;

private:
    std::optional<std::string> AskLauncher(const std::vector<std::string>& call) const;

    TTempFolder folder_;
    std::string address_;
    std::unique_ptr<TChildProcess> sessionBus_;
    std::unique_ptr<TChildProcess> launcher_;
};

}  // namespace velmora::test

/*
 * Brings up a private session bus, then the accessibility launcher on it, and returns from the
 * constructor only when the launcher answers. The bus address is read from the daemon's output
 * file first, because Environment() hands it to the launcher, to the dbus-send queries and to the
 * programs under test. Both waits poll and share one deadline. The logs, the socket and the home
 * folder all lie in one temporary folder, which outlives both processes.
 */
#include "accessibility_bus.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// A session bus that anyone of this user may use, and that starts no service of its own.
std::string SessionBusConfiguration(const std::string& socket) {
    // No service folder is listed, so the daemon has nothing to activate, and the launcher must be
    // started explicitly.
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:path=" +
           socket +
           "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

}  // namespace

TAccessibilityBus::TAccessibilityBus() {
    // Names are appended without a separator, so Folder() has to end with one.
    const std::string home = folder_.Folder() + "home";
    std::filesystem::create_directory(home);
    const std::string configuration = folder_.Write("session.conf", SessionBusConfiguration(folder_.Folder() + "bus"));
    // With --nofork the daemon stays the child itself, so Wait below notices when it ends.
    sessionBus_ = std::make_unique<TChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--config-file=" + configuration, "--nofork", "--print-address"},
        TEnvironment{}, folder_.Folder() + "bus.out", folder_.Folder() + "bus.err");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The file may be read half written; only the final newline shows that the address is whole.
    // The empty test comes first because back() needs a character.
    while (address_.empty() || address_.back() != '\n') {
        // Wait is also the pause between reads. Any exit counts as failure, even with code 0,
        // since the optional then holds a value.
        if (sessionBus_->Wait(20ms) || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the session bus did not start: " + ReadWholeFile(folder_.Folder() + "bus.err"));
        }
        address_ = ReadWholeFile(folder_.Folder() + "bus.out");
    }
    address_.pop_back();

    // No display: the launcher would also note the bus on its root window, where no test looks.
    TEnvironment launcherEnvironment = Environment();
    // Changes this copy only; Environment() itself leaves the display variables alone for the
    // programs under test.
    launcherEnvironment["DISPLAY"] = std::nullopt;
    launcherEnvironment["WAYLAND_DISPLAY"] = std::nullopt;
    launcher_ = std::make_unique<TChildProcess>(
        std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"},
        launcherEnvironment, folder_.Folder() + "launcher.out", folder_.Folder() + "launcher.err");
    // Until the launcher has taken its name on the bus the calls get no answer, which just means
    // another round.
    for (;;) {
        const auto enabled =
            AskLauncher({"org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status", "string:IsEnabled"});
        const auto address = AskLauncher({"org.a11y.Bus.GetAddress"});
        if (enabled && address && address->find("unix:") != std::string::npos) {
            // The launcher is up and has answered, so more waiting would not turn this on; it
            // fails at once.
            if (enabled->find("boolean true") == std::string::npos) {
                throw std::runtime_error("the launcher reports assistive technologies off: " + *enabled);
            }
            return;
        }
        // If this throws, the destructor doesn't run, but the members do get destroyed, launcher_
        // before sessionBus_.
        if (launcher_->Wait(20ms) || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the accessibility bus did not start: " +
                                     ReadWholeFile(folder_.Folder() + "launcher.err"));
        }
    }
}

TAccessibilityBus::~TAccessibilityBus() {
    launcher_.reset();
    sessionBus_.reset();
}

TEnvironment TAccessibilityBus::Environment() const {
    // The accessibility bus's socket goes under the home folder's cache when there is no runtime
    // folder; an address set by hand would bypass the launcher.
    return {{"DBUS_SESSION_BUS_ADDRESS", address_},
            {"HOME", folder_.Folder() + "home"},
            {"XDG_RUNTIME_DIR", std::nullopt},
            {"AT_SPI_BUS_ADDRESS", std::nullopt}};
}

std::optional<std::string> TAccessibilityBus::AskLauncher(const std::vector<std::string>& call) const {
    // With --session, dbus-send takes the bus from DBUS_SESSION_BUS_ADDRESS, so it needs
    // Environment() to reach this bus and not the desktop's.
    std::vector<std::string> command{"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"};
    // The method name must come right after the object path, then its typed arguments, such as
    // "string:IsEnabled".
    command.insert(command.end(), call.begin(), call.end());
    return RunForOutput(command, Environment(), 5s);
}

}  // namespace velmora::test

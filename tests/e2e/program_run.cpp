#include "program_run.h"

#include "update_files.h"

#include <filesystem>
#include <sstream>
#include <thread>

namespace velmora::test {

using namespace std::chrono_literals;

// A final line end adds no empty entry: "12\n34\n" gives two lines and "" gives none, so the size
// can serve as a count of windows.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is asked before the clock is looked at, so even a zero timeout asks it once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

void ProgramRun::ServeDescriptor(const std::string& version, const std::string& webPage) {
    ServeBody(QuadernoDescriptor(version, webPage));
}

void ProgramRun::ServeBody(const std::string& body) {
    const std::string descriptor = work.Write("version.xml", body);
    const std::string portFile = work.Folder() + "port";
    // A server of an earlier call left its port here: waiting must be for this one's.
    server.reset();
    std::filesystem::remove(portFile);
    server = std::make_unique<TChildProcess>(
        std::vector<std::string>{VELMORA_DESCRIPTOR_SERVER, "--file", descriptor, "--port-file", portFile},
        TEnvironment{}, work.Folder() + "server.out", work.Folder() + "server.err");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while ((port = ReadWholeFile(portFile)).empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the descriptor server did not start";
        std::this_thread::sleep_for(20ms);
    }
    port.pop_back();
}

void ProgramRun::Install(const std::string& localVersion, const std::string& icon) {
    std::filesystem::copy_file(VELMORA_EXECUTABLE, app.Folder() + "velmora");
    std::filesystem::copy_file(VELMORA_TOOLKIT_MODULE, app.Folder() + "velmora_toolkit.so",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(VELMORA_TLS_MODULE, app.Folder() + "velmora_tls.so",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(VELMORA_SIGNATURE_MODULE, app.Folder() + "velmora_signature.so",
                               std::filesystem::copy_options::overwrite_existing);
    if (localVersion.empty()) return;
    std::string config = QuadernoConfig(localVersion, "http://127.0.0.1:" + port + "/quaderno/version.xml", icon,
                                        "https://www.example.com");
    config.insert(config.find("</VelmoraConfig>"), configExtra);
    app.Write("VelmoraConfig.xml", config);
}

std::unique_ptr<TChildProcess> ProgramRun::StartVelmora(const TEnvironment& environment, const std::string& program) {
    return std::make_unique<TChildProcess>(
        std::vector<std::string>{program.empty() ? app.Folder() + "velmora" : program}, environment,
        work.Folder() + "velmora.out", work.Folder() + "velmora.err");
}

std::unique_ptr<TChildProcess> ProgramRun::StartShowingTheWindow(const TEnvironment& environment, std::string& window) {
    ServeDescriptor("1.2.0.0");
    Install("1.1.0.3");
    auto velmora = StartVelmora(environment);
    window = WaitForWindow("^Quaderno - Velmora$");
    return velmora;
}

TEnvironment ProgramRun::OnDisplay() const {
    // No runtime folder, as on many a machine: the toolkit makes one itself and must keep quiet about it.
    return {{"DISPLAY", Screen().Display()},
            {"QT_QPA_PLATFORM", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_RUNTIME_DIR", std::nullopt}};
}

std::vector<std::string> ProgramRun::VisibleWindows(const std::string& namePattern) const {
    const auto found = RunForOutput({"xdotool", "search", "--onlyvisible", "--name", namePattern},
                                    {{"DISPLAY", Screen().Display()}}, 10s);
    // A failed search and one without a match both come back as an empty list, which lets
    // WaitForWindow keep polling.
    return found ? Lines(*found) : std::vector<std::string>{};
}

std::string ProgramRun::WaitForWindow(const std::string& namePattern) const {
    const auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
    for (;;) {
        const std::vector<std::string> windows = VisibleWindows(namePattern);
        if (windows.size() == 1) return windows.front();
        if (!windows.empty() || std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << windows.size() << " windows named " << namePattern
                          << "; the program wrote: " << ProgramErrors() << "; the display logged: " << Screen().Log();
            return {};
        }
        std::this_thread::sleep_for(50ms);
    }
}

std::string ProgramRun::Xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto output = RunForOutput(command, {{"DISPLAY", Screen().Display()}}, 10s);
    EXPECT_TRUE(output.has_value()) << "xdotool " << arguments.front() << " failed";
    return output.value_or("");
}

}  // namespace velmora::test

// The folder the install lays out, run where the system has no Qt (see hidden_qt.h): the silent
// check with a picture, the window under Xvfb and the error report each work with the folder's
// own Qt runtime.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "check_setup.h"
#include "child_process.h"
#include "hidden_qt.h"
#include "test_ca.h"
#include "weston.h"
#include "xvfb.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::TChildProcess;

// How the probe fails where Qt is hidden.
const std::string noQt = std::string(VELMORA_QT_PROBE) +
                         ": error while loading shared libraries: libQt6Core.so.6: cannot open shared object file: "
                         "No such file or directory\n";

class InstalledFolder : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<test::TTempFolder>();
        const auto installed = test::RunForOutput(
            {VELMORA_CMAKE, "--install", VELMORA_BUILD_DIR, "--prefix", folder_->Path().string()}, {}, 60s);
        ASSERT_TRUE(installed.has_value()) << "the install failed";
    }
    static void TearDownTestSuite() { folder_.reset(); }

    // The folder's program started without the system's Qt (nor the libraries alsoHidden names),
    // on the display display names.
    std::unique_ptr<TChildProcess> Start(const test::TEnvironment& display = {}, const std::string& alsoHidden = "") {
        test::TEnvironment environment{{"DISPLAY", std::nullopt},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"QT_QPA_PLATFORM", std::nullopt},
                                       {"LD_LIBRARY_PATH", std::nullopt},
                                       {"QT_PLUGIN_PATH", std::nullopt}};
        for (const auto& [name, value] : display) environment[name] = value;
        return std::make_unique<TChildProcess>(
            test::WithoutSystemQt(spare.Path(), VELMORA_QT_PROBE, {folder_->Folder() + "velmora"}, alsoHidden),
            environment, work.Folder() + "out", work.Folder() + "err");
    }

    std::string Err() const { return test::ReadWholeFile(work.Folder() + "err"); }

    // The one window named name on the display, once it is mapped; empty after 20 s.
    std::string WaitForWindow(const test::TXvfb& xvfb, const std::string& name) const {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto found = test::RunForOutput({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"},
                                                  {{"DISPLAY", xvfb.Display()}}, 10s);
            if (found && !found->empty()) return found->substr(0, found->find('\n'));
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "no window " << name << "; the program wrote: " << Err();
        return {};
    }

    // Shows the window of a newer version, without the system's libraries alsoHidden names, and
    // expects mapped to be the one libOpenGL file the program has mapped; then presses Chiudi.
    void ExpectWindowMappingOpenGL(const std::string& alsoHidden, const std::string& mapped) {
        test::TXvfb xvfb;
        test::ServeVersion(server, "1.2.0.0");
        test::Configure(*folder_, "1.1.0.3", server.Url("/quaderno/version.xml"));

        auto velmora = Start({{"DISPLAY", xvfb.Display()}}, alsoHidden);
        const std::string window = WaitForWindow(xvfb, "Quaderno - Velmora");
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(MappedOpenGL(velmora->Pid()), std::set<std::string>{mapped});
        // The middle of "Chiudi".
        Xdotool(xvfb, {"mousemove", "--window", window, "317", "260", "click", "1"});

        EXPECT_EQ(velmora->Wait(20s), 0);
        EXPECT_TRUE(Err().starts_with(noQt)) << Err();
    }

    // The libOpenGL files the process pid has mapped.
    static std::set<std::string> MappedOpenGL(pid_t pid) {
        std::set<std::string> files;
        std::istringstream maps(test::ReadWholeFile("/proc/" + std::to_string(pid) + "/maps"));
        for (std::string line; std::getline(maps, line);) {
            const auto path = line.find('/');
            if (path != std::string::npos && line.find("/libOpenGL.so", path) != std::string::npos)
                files.insert(line.substr(path));
        }
        return files;
    }

    static void Xdotool(const test::TXvfb& xvfb, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        EXPECT_TRUE(test::RunForOutput(arguments, {{"DISPLAY", xvfb.Display()}}, 10s).has_value());
    }

    static inline std::unique_ptr<test::TTempFolder> folder_;
    test::TLoopbackServer server;
    test::TTempFolder spare;
    test::TTempFolder work;
};

TEST_F(InstalledFolder, NothingNewerWithAPngIconEndsSilentlyAfterOneHeadAndOneGet) {
    test::ServeVersion(server, "1.1.0.3");
    fs::copy_file(VELMORA_SOURCE_DIR "/examples/notes-app.png", folder_->Path() / "notes-app.png",
                  fs::copy_options::overwrite_existing);
    test::Configure(*folder_, "1.1.0.3", server.Url("/quaderno/version.xml"), "notes-app.png");

    auto velmora = Start();

    EXPECT_EQ(velmora->Wait(20s), 0);
    EXPECT_EQ(Err(), noQt);
    EXPECT_EQ(test::ReadWholeFile(work.Folder() + "out"), "");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("HEAD /quaderno/version.xml HTTP/1.1\r\n")) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("GET /quaderno/version.xml HTTP/1.1\r\n")) << requests[1];
}

// TLS comes from the folder's module, with the system's OpenSSL.
TEST_F(InstalledFolder, NothingNewerOverHttpsEndsSilently) {
    const test::TTestCa ca;
    const test::TTrustScope trust(ca.CertificatePem());
    test::TLoopbackServer tlsServer(ca.IssueServer({"127.0.0.1"}));
    test::ServeVersion(tlsServer, "1.1.0.3");
    test::Configure(*folder_, "1.1.0.3", tlsServer.Url("/quaderno/version.xml"));

    auto velmora = Start();

    EXPECT_EQ(velmora->Wait(20s), 0);
    EXPECT_EQ(Err(), noQt);
    EXPECT_EQ(tlsServer.Requests().size(), 2u);
}

// A system without OpenSSL: an https address fails saying what is missing, and nothing is sent.
TEST_F(InstalledFolder, HttpsWithoutTheSystemsOpenSslFailsNamingIt) {
    test::TLoopbackServer tlsServer;
    test::Configure(*folder_, "1.1.0.3", "https://127.0.0.1:" + std::to_string(tlsServer.Port()) + "/v.xml");

    auto velmora = Start({}, "libssl.so.* libcrypto.so.*");

    EXPECT_EQ(velmora->Wait(20s), 0);
    EXPECT_EQ(Err(), noQt +
                         "Velmora: Unable to load TLS support: libssl.so.3: cannot open shared object file: "
                         "No such file or directory.\n");
    EXPECT_EQ(tlsServer.Connections(), 0u);
}

// GLVND's libOpenGL, which Qt's GUI library needs: the system's where it has one, else the folder's
// copy. Either way the window shows and Chiudi ends it with 0.
TEST_F(InstalledFolder, NewerVersionMapsTheWindowWithTheSystemsOpenGLAndChiudiEndsWithZero) {
    // Where the namespace keeps the system's library folder (see hidden_qt.cpp).
    ExpectWindowMappingOpenGL("", (spare.Path() / "system/libOpenGL.so.0.0.0").string());
}

TEST_F(InstalledFolder, WithoutTheSystemsOpenGLTheWindowMapsTheFoldersCopy) {
    ExpectWindowMappingOpenGL("libOpenGL.so.*", folder_->Folder() + "velmora-runtime/fallback/libOpenGL.so.0");
}

// The folder's own Wayland platform, shell and decorations show the window on a compositor.
TEST_F(InstalledFolder, NewerVersionIsShownOnAWaylandCompositor) {
    test::TWeston weston;
    test::ServeVersion(server, "1.2.0.0");
    test::Configure(*folder_, "1.1.0.3", server.Url("/quaderno/version.xml"));

    auto velmora = Start({{"WAYLAND_DISPLAY", test::TWeston::Socket}, {"XDG_RUNTIME_DIR", weston.RuntimeFolder()}});
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!test::ShownToplevel(weston.Log(), "Quaderno - Velmora")) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "not shown; the program wrote: " << Err();
        ASSERT_FALSE(velmora->Wait(50ms).has_value()) << "the program ended; it wrote: " << Err();
    }
    // Nothing but the probe's failure: the platform found all it looks for.
    EXPECT_EQ(Err(), noQt);
}

TEST_F(InstalledFolder, UnreachableServerShowsTheReportAndOkEndsWithZero) {
    test::TXvfb xvfb;
    // Nothing listens there once the server is gone.
    const std::string url = [] {
        test::TLoopbackServer gone;
        return gone.Url("/quaderno/version.xml");
    }();
    test::Configure(*folder_, "1.1.0.3", url);

    auto velmora = Start({{"DISPLAY", xvfb.Display()}});
    const std::string box = WaitForWindow(xvfb, "Velmora");
    ASSERT_FALSE(box.empty());
    Xdotool(xvfb, {"windowfocus", "--sync", box, "key", "Return"});

    EXPECT_EQ(velmora->Wait(20s), 0);
    EXPECT_TRUE(Err().starts_with(noQt)) << Err();
}

}  // namespace
}  // namespace velmora

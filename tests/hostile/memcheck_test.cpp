// The real executable, copied into a folder of its own with a configuration, run under
// Valgrind's memcheck through a whole check that finds nothing newer: no invalid access, no use
// of an undefined value, no leak.
#include "child_process.h"
#include "loopback_server.h"
#include "temp_folder.h"
#include "update_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;

TEST(Memcheck, ANothingNewerRunIsClean) {
    if (std::string_view(VELMORA_SANITIZED) == "ON") GTEST_SKIP() << "memcheck can't run a sanitized build";
    if (std::string_view(VELMORA_VALGRIND).empty()) GTEST_SKIP() << "valgrind is not installed";

    // A cookie, a character set to convert from and a kept connection: the paths a real server takes.
    const std::string descriptor =
        "<?xml version=\"1.0\"?>\n<AppVersAvailable>1.1.0.3</AppVersAvailable>\n"
        "<AppWebPage>https://www.example.com/quaderno/scarica</AppWebPage>\n";
    test::TLoopbackServer server;
    server.OnConnection(test::TConnectionScript()
                            .Answer("HTTP/1.1 200 OK\r\nSet-Cookie: sid=1; Path=/\r\nContent-Length: 0\r\n\r\n")
                            .Answer("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=windows-1252\r\n"
                                    "Content-Length: " +
                                    std::to_string(descriptor.size()) + "\r\n\r\n" + descriptor));

    const test::TTempFolder app;
    const test::TTempFolder work;
    std::filesystem::copy_file(VELMORA_EXECUTABLE, app.Path() / "velmora");
    app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.1.0.3", server.Url("/quaderno/version.xml")));

    // Leaks that count: blocks nothing points to any more. Still-reachable blocks are the run's
    // own objects, kept on purpose until the program ends, and "possible" ones are the system
    // libraries' interior pointers.
    const std::string log = work.Folder() + "memcheck.log";
    const std::vector<std::string> command = {VELMORA_VALGRIND,
                                              "--error-exitcode=1",
                                              "--leak-check=full",
                                              "--errors-for-leak-kinds=definite,indirect",
                                              "--show-leak-kinds=definite,indirect,possible",
                                              "--log-file=" + log,
                                              app.Folder() + "velmora"};
    test::TChildProcess valgrind(
        command, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}},
        work.Folder() + "velmora.out", work.Folder() + "velmora.err");
    const std::optional<int> exitCode = valgrind.Wait(90s);

    EXPECT_EQ(exitCode, 0) << test::ReadWholeFile(log) << test::ReadWholeFile(work.Folder() + "velmora.err");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u) << "the run made no whole check";
    EXPECT_TRUE(requests[0].starts_with("HEAD /quaderno/version.xml HTTP/1.1\r\n"));
    EXPECT_TRUE(requests[1].starts_with("GET /quaderno/version.xml HTTP/1.1\r\n"));
    EXPECT_NE(requests[1].find("\r\nCookie: sid=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace velmora

// What a run of the program checks against: a descriptor served from a loopback server and the
// configuration in its folder.
#pragma once

#include <filesystem>
#include <string>

#include "loopback_server.h"
#include "temp_folder.h"

namespace velmora::test {

// Answers every request with a descriptor offering version.
inline void ServeVersion(TLoopbackServer& server, const std::string& version) {
    const std::string body = "<AppVersAvailable>" + version + "</AppVersAvailable><AppWebPage>http://x/</AppWebPage>";
    server.AnswerAll("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

// The configuration of the application "Quaderno" in folder: its installed version and icon, and
// the descriptor's address.
inline void Configure(const TTempFolder& folder, const std::string& localVersion, const std::string& url,
                      const std::string& icon = "") {
    folder.Write("VelmoraConfig.xml", "<AppIcon>" + icon + "</AppIcon><AppVersLocal>" + localVersion +
                                          "</AppVersLocal><AppName>Quaderno</AppName><AppUrlChk>" + url +
                                          "</AppUrlChk>");
}

// The program at path copied into an application folder of its own, whose check finds 1.2.0.0
// offered against the installed 1.1.0.3.
struct TNewerVersionApp {
    explicit TNewerVersionApp(const std::string& program) {
        ServeVersion(server, "1.2.0.0");
        Configure(app, "1.1.0.3", server.Url("/v.xml"));
        std::filesystem::copy_file(program, app.Path() / "velmora");
    }

    TLoopbackServer server;
    TTempFolder app;
};

}  // namespace velmora::test

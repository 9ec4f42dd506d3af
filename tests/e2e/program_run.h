// What every end-to-end test does with the real executable: a descriptor served from a loopback
// server, the program copied alone into an application folder, started, and its windows found on
// the test's X server with xdotool. Every wait is bounded.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"
#include "xvfb.h"

namespace velmora::test {

inline constexpr std::chrono::seconds WindowTimeout(20);
inline constexpr std::chrono::seconds ExitTimeout(20);

std::vector<std::string> Lines(const std::string& text);

// True once condition holds, asked every 20 ms for at most timeout.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

class ProgramRun : public testing::Test {
protected:
    // The X server the program's windows go to.
    virtual const TXvfb& Screen() const = 0;

    // Serves a descriptor offering version, with the web page webPage, from a loopback server.
    void ServeDescriptor(const std::string& version, const std::string& webPage = "https://www.example.com/dl");
    // Serves body as the descriptor, byte for byte.
    void ServeBody(const std::string& body);

    // Puts the program and its modules (toolkit, TLS, signature) into the application folder, with a
    // configuration when one is given.
    void Install(const std::string& localVersion, const std::string& icon = "");

    std::unique_ptr<TChildProcess> StartVelmora(const TEnvironment& environment, const std::string& program = "");

    // Offers a newer version than the installed one and starts the program with environment;
    // window becomes its main window once mapped, empty when none is within WindowTimeout.
    std::unique_ptr<TChildProcess> StartShowingTheWindow(const TEnvironment& environment, std::string& window);

    TEnvironment OnDisplay() const;

    std::vector<std::string> VisibleWindows(const std::string& namePattern) const;

    // The one visible window whose name matches, once it is mapped.
    std::string WaitForWindow(const std::string& namePattern) const;

    std::string Xdotool(const std::vector<std::string>& arguments) const;

    // What the program wrote on its standard error so far.
    std::string ProgramErrors() const { return ReadWholeFile(work.Folder() + "velmora.err"); }

    // Added to the configuration Install writes, before its end.
    std::string configExtra;
    TTempFolder app;
    TTempFolder work;
    std::unique_ptr<TChildProcess> server;
    std::string port;
};

}  // namespace velmora::test

// A program started by a test, with its own environment and its output in files;
// ended when the test is done with it, so no test leaves a process behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// Changes to the test's environment for a child: a value sets the variable, none removes it.
using TEnvironment = std::map<std::string, std::optional<std::string>>;

class TChildProcess {
public:
    // Starts program (a path, or a name looked up in PATH) with arguments; its standard output
    // and error go to the files stdoutPath and stderrPath.
    TChildProcess(const std::vector<std::string>& command, const TEnvironment& environment,
                  const std::string& stdoutPath, const std::string& stderrPath);
    // Ends the program when it is still running: SIGTERM, then SIGKILL after 3 s.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // The exit code once the program has ended within timeout (-1 when ended by a signal);
    // empty when it still runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs command to its end, within timeout, and returns its standard output; empty when it fails
// or runs too long.
std::optional<std::string> RunForOutput(const std::vector<std::string>& command, const TEnvironment& environment,
                                        std::chrono::milliseconds timeout);

}  // namespace velmora::test

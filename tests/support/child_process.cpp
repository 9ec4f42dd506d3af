/*
 * Starts a child with posix_spawnp and follows it by polling waitpid. The constructor builds the
 * environment and argument arrays, then redirects input from /dev/null and both outputs to files.
 * Wait stores the exit code once the child is reaped, and the destructor relies on that to decide
 * whether anything is left to end. RunForOutput puts these together for a command that should
 * finish by itself.
 */
#include "child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "temp_folder.h"

extern char** environ;

namespace velmora::test {
namespace {

std::vector<std::string> ChildEnvironment(const TEnvironment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Entries named in changes are left out here and added below, so a changed name appears
        // once and a removed one not at all.
        if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers lead into texts, which must stay alive and unchanged until the spawn call; the
// final null ends the array as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& command, const TEnvironment& environment,
                             const std::string& stdoutPath, const std::string& stderrPath) {
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables = ChildEnvironment(environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (error != 0) throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(error));
}

TChildProcess::~TChildProcess() {
    // A stored code means the child was reaped, and its pid may by now belong to another process.
    if (exitCode_) return;
    // Asked first, so that a server can clean up after itself.
    kill(pid_, SIGTERM);
    if (Wait(std::chrono::seconds(3))) return;
    kill(pid_, SIGKILL);
    // Reaps the killed child, which would otherwise remain as a zombie.
    waitpid(pid_, nullptr, 0);
}

std::optional<int> TChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exitCode_) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs, so even a zero timeout checks
        // once.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return exitCode_;
}

std::optional<std::string> RunForOutput(const std::vector<std::string>& command, const TEnvironment& environment,
                                        std::chrono::milliseconds timeout) {
    TTempFolder folder;
    TChildProcess child(command, environment, folder.Folder() + "out", folder.Folder() + "err");
    // An empty optional also differs from 0, so a timeout and a failing exit code both end here.
    if (child.Wait(timeout) != 0) return std::nullopt;
    return ReadWholeFile(folder.Folder() + "out");
}

}  // namespace velmora::test

// Runs another program to its end within a time bound, with its own environment and its output
// in a file; a program that runs too long is killed.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// Changes to the test's environment for the program: a value sets the variable, none removes it.
using TEnvironment = std::map<std::string, std::optional<std::string>>;

// The program's exit code (-1 when a signal ended it); empty when it could not be started or
// was killed at the bound. Standard output and error both go to outputPath.
std::optional<int> RunProgram(const std::vector<std::string>& command, const TEnvironment& environment,
                              const std::string& outputPath, std::chrono::milliseconds timeout);

}  // namespace velmora::test

// The maker's tool velmora-sign: its commands, each returning the process's exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora {

// Runs the command of arguments (those after the program's name). Results go to out, failures
// and warnings to err; verify's verdict goes to out either way.
int RunSignTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace velmora

// Hands an address to the shell's default action: the browser for a web address.
#pragma once

#include <string>

namespace velmora {

// A "file://" address with a blank goes in double quotes, so the shell takes it whole.
std::wstring ShellAddress(const std::string& address);

// The result is not looked at: nothing is reported when nothing opens.
void OpenInBrowser(const std::string& address);

}  // namespace velmora

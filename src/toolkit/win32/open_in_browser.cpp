/*
 * Widens a UTF-8 address, quotes it if needed and passes it to ShellExecuteW.
 */
#include "toolkit/win32/open_in_browser.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/wide_text.h"

namespace velmora {

std::wstring ShellAddress(const std::string& address) {
    const std::wstring wide = WideFromUtf8(address);
    // The prefix is matched case-sensitively, and a blank written as %20 adds no quotes.
    if (address.starts_with("file://") && address.find(' ') != std::string::npos) return L"\"" + wide + L"\"";
    return wide;
}

void OpenInBrowser(const std::string& address) {
    if (address.empty()) return;
    // The temporary wide string lives until the call returns.
    ShellExecuteW(nullptr, nullptr, ShellAddress(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace velmora

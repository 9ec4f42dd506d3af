#include "platform/executable_path.h"

#include "platform/wide_text.h"

#include <windows.h>

namespace velmora {

namespace {

std::wstring WideExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that fills the buffer may have been cut: try again with more room.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string ExecutablePath() {
    return Utf8FromWide(WideExecutablePath());
}

std::string ExecutableFolder() {
    std::wstring path = WideExecutablePath();
    return Utf8FromWide(path.substr(0, path.find_last_of(L"\\/") + 1));
}

}  // namespace velmora

#include "platform/library_search.h"

#include <windows.h>

namespace velmora {

namespace {

using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);

// Looked up, not imported: Windows 7 has it only with KB2533623, which also brings the search
// flags of LoadLibraryExW.
TSetDefaultDllDirectories SetDefaultDllDirectoriesFunction() {
    return reinterpret_cast<TSetDefaultDllDirectories>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
}

}  // namespace

void RestrictLibrarySearch() {
    if (const auto restrict = SetDefaultDllDirectoriesFunction()) restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool HasLibrarySearchFlags() {
    static const bool hasFlags = SetDefaultDllDirectoriesFunction() != nullptr;
    return hasFlags;
}

}  // namespace velmora

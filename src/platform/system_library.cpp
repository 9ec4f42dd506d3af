/*
 * Keeps library loads to the system folder and wraps a system library whose functions are fetched
 * by name. Whether kernel32 has SetDefaultDllDirectories decides both halves:
 * RestrictLibrarySearch calls it when it is there, and LoadSystemLibrary takes its presence as the
 * sign that the search flag is understood, else loads by full path. TSystemLibrary loads through
 * LoadSystemLibrary and turns a null handle or a missing function into a TFailure naming the
 * library and its path.
 */
#include "platform/system_library.h"

#include "core/failure.h"
#include "platform/wide_text.h"

namespace velmora {

namespace {

using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);

// Looked up, not imported: Windows 7 has it only with KB2533623, which also brings the search
// flags of LoadLibraryExW.
TSetDefaultDllDirectories SetDefaultDllDirectoriesFunction() {
    return reinterpret_cast<TSetDefaultDllDirectories>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length < MAX_PATH ? length : 0);
}

std::wstring SystemLibraryPath(const wchar_t* name) {
    return SystemFolder() + L"\\" + name;
}

}  // namespace

void RestrictLibrarySearch() {
    if (const auto restrict = SetDefaultDllDirectoriesFunction()) restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    // Looked up on the first call and kept, since the answer does not change while the process
    // runs.
    static const bool hasSearchFlags = SetDefaultDllDirectoriesFunction() != nullptr;
    if (hasSearchFlags) return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Without the flags: by its full path, and the libraries it needs looked for beside it first.
    return LoadLibraryExW(SystemLibraryPath(name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// handle_ is declared last, so the load is the last initializer to run and neither text conversion
// comes between it and GetLastError.
TSystemLibrary::TSystemLibrary(const wchar_t* name)
    : name_(Utf8FromWide(name)), path_(Utf8FromWide(SystemLibraryPath(name))), handle_(LoadSystemLibrary(name)) {
    if (handle_ == nullptr) {
        const DWORD error = GetLastError();
        throw TFailure("Unable to load " + name_ + ": " + path_ +
                       (error == ERROR_MOD_NOT_FOUND || error == ERROR_FILE_NOT_FOUND
                            ? " is missing"
                            : " could not be loaded (system error " + std::to_string(error) + ")"));
    }
}

void* TSystemLibrary::Symbol(const char* name) const {
    const FARPROC function = GetProcAddress(handle_, name);
    if (function == nullptr) throw TFailure("Unable to load " + name_ + ": " + path_ + " has no " + name);
    return reinterpret_cast<void*>(function);
}

}  // namespace velmora

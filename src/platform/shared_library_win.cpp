/*
 * Opens DLLs of the Windows system folder and looks up their functions. The throwing constructor
 * and TryOpen load through the same helper and differ in how they report failure: one throws a
 * TFailure with the path and the cause, the other returns an empty optional. Find answers null for
 * a function the library lacks, and Symbol builds on it to throw instead.
 */
#include "platform/shared_library.h"

#include <windows.h>

#include "core/failure.h"
#include "platform/library_search.h"
#include "platform/wide_text.h"

namespace velmora {

namespace {

std::wstring SystemLibraryPath(const std::wstring& name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On success the call returns the length without the NUL, but when the buffer is too small it
    // returns the size needed, which would read past folder.
    return std::wstring(folder, length < MAX_PATH ? length : 0) + L"\\" + name;
}

HMODULE LoadSystemLibrary(const std::wstring& name) {
    if (HasLibrarySearchFlags()) return LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Without the flags: by its full path, and the libraries it needs looked for beside it first.
    return LoadLibraryExW(SystemLibraryPath(name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

std::string FailurePrefix(const std::string& file) {
    return "Unable to load " + file + ": " + Utf8FromWide(SystemLibraryPath(WideFromUtf8(file)));
}

}  // namespace

TSharedLibrary::TSharedLibrary(std::string file, void* handle) : file_(std::move(file)), handle_(handle) {}

TSharedLibrary::TSharedLibrary(const std::string& file) : file_(file), handle_(LoadSystemLibrary(WideFromUtf8(file))) {
    if (handle_ == nullptr) {
        // Read before the message is built, since the text conversions in FailurePrefix may call
        // the system and replace the error.
        const DWORD error = GetLastError();
        throw TFailure(FailurePrefix(file_) +
                       (error == ERROR_MOD_NOT_FOUND || error == ERROR_FILE_NOT_FOUND
                            ? " is missing"
                            : " could not be loaded (system error " + std::to_string(error) + ")"));
    }
}

std::optional<TSharedLibrary> TSharedLibrary::TryOpen(const std::string& file) {
    HMODULE handle = LoadSystemLibrary(WideFromUtf8(file));
    if (handle == nullptr) return std::nullopt;
    return TSharedLibrary(file, handle);
}

void* TSharedLibrary::Find(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void* TSharedLibrary::Symbol(const char* name) const {
    void* function = Find(name);
    if (function == nullptr) throw TFailure(FailurePrefix(file_) + " has no " + name);
    return function;
}

}  // namespace velmora

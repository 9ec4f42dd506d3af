/*
 * Reads the version resource of a Windows executable into a TVersionInfo. ReadVersionInfo compares
 * the file's identity with that of the running program and takes the resource from the loaded
 * image on a match; otherwise it asks version.dll, first for the size and then for the data. Both
 * ways end in ParseVersionResource, and the failures found here become a TFailure with the path in
 * its message.
 */
#include "platform/version_info_reader.h"

#include "core/failure.h"
#include "platform/executable_path.h"
#include "platform/shared_library.h"
#include "platform/version_resource.h"
#include "platform/wide_text.h"

#include <windows.h>

#include <memory>
#include <system_error>

namespace velmora {

namespace {

constexpr WORD VersionResourceType = 16;  // RT_VERSION

struct THandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using THandle = std::unique_ptr<void, THandleCloser>;

struct TVersionFunctions {
    // Members are initialised in declaration order, so the library is open before the functions
    // below are set.
    TSharedLibrary library_{"version.dll"};
    VELMORA_LIBRARY_FUNCTION(GetFileVersionInfoSizeW)
    VELMORA_LIBRARY_FUNCTION(GetFileVersionInfoW)
};

// The volume and file index of the file at path, which name it whatever the path's spelling.
bool FileIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information) {
    // Asking for attributes only and sharing everything lets a file in use be opened; the backup
    // flag is needed for a path that is a directory.
    THandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        // INVALID_HANDLE_VALUE is not null, so the deleter would pass it to CloseHandle unless it
        // is released first.
        file.release();
        return false;
    }
    return GetFileInformationByHandle(file.get(), &information) != 0;
}

bool IsRunningExecutable(const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION given{};
    BY_HANDLE_FILE_INFORMATION own{};
    // If either file cannot be identified the answer is false, and ReadVersionInfo goes on with
    // the ordinary read from the file.
    return FileIdentity(path, given) && FileIdentity(WideFromUtf8(ExecutablePath()), own) &&
           given.dwVolumeSerialNumber == own.dwVolumeSerialNumber && given.nFileIndexHigh == own.nFileIndexHigh &&
           given.nFileIndexLow == own.nFileIndexLow;
}

[[noreturn]] void FailNoVersion(const std::string& path) {
    throw TFailure("\"" + path + "\" has no version information");
}

[[noreturn]] void FailToRead(const std::string& path, DWORD error) {
    switch (error) {
        case ERROR_RESOURCE_DATA_NOT_FOUND:
        case ERROR_RESOURCE_TYPE_NOT_FOUND:
        case ERROR_RESOURCE_NAME_NOT_FOUND:
        case ERROR_RESOURCE_LANG_NOT_FOUND:
            // Does not return, so control cannot fall into the next case.
            FailNoVersion(path);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            // Worded as on every other system, not in the system's language.
            throw TFailure("Cannot open \"" + path + "\": No such file or directory");
        default:
            throw TFailure("Cannot open \"" + path + "\": " + std::system_category().message(static_cast<int>(error)));
    }
}

// The running program's resource as loaded, not read again from the file.
std::string_view OwnResourceBytes(const std::string& path) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(VersionResourceType));
    if (found == nullptr) FailNoVersion(path);
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) FailNoVersion(path);
    // The view points into the loaded image, so nothing is copied or freed here.
    return {static_cast<const char*>(bytes), SizeofResource(nullptr, found)};
}

}  // namespace

TVersionInfo ReadVersionInfo(const std::string& path) {
    const std::wstring widePath = WideFromUtf8(path);
    if (IsRunningExecutable(widePath)) return ParseVersionResource(OwnResourceBytes(path), path);

    // Worded as on Linux: the system would only say that access is denied.
    DWORD attributes = GetFileAttributesW(widePath.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass for a directory; a missing file
    // goes on to the size query, whose error FailToRead puts into words.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw TFailure("\"" + path + "\" is not a regular file");

    const auto& version = LibraryFunctions<TVersionFunctions>();
    DWORD ignored = 0;
    DWORD size = version.GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
    if (size == 0) FailToRead(path, GetLastError());
    std::string bytes(size, '\0');
    if (!version.GetFileVersionInfoW(widePath.c_str(), 0, size, bytes.data())) FailToRead(path, GetLastError());
    return ParseVersionResource(bytes, path);
}

}  // namespace velmora

#include "sign/tool_system.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>

#include "core/failure.h"
#include "platform/library_search.h"
#include "platform/wide_text.h"

namespace velmora {

namespace {

struct TFileClose {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using TFile = std::unique_ptr<void, TFileClose>;

std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = text != nullptr ? Utf8FromWide(text) : "error " + std::to_string(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

[[noreturn]] void Fail(const char* what, const std::string& path, DWORD error) {
    throw TFailure(std::string("Unable to ") + what + " \"" + path + "\": " + SystemMessage(error));
}

TFile Open(const std::string& path, DWORD access, DWORD creation) {
    HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), access, FILE_SHARE_READ, nullptr, creation,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    return TFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

void WriteAll(HANDLE file, const std::string& path, const std::string& bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        Fail("write", path, GetLastError());
    }
}

}  // namespace

// Before anything could load a library by name: the tool's folder may hold files named as the
// system's.
void StartTool() {
    RestrictLibrarySearch();
}

// The system's UTF-16 command line: the narrow one is in the code page, not UTF-8.
std::vector<std::string> ToolArguments(int, char**) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> texts;
    for (int i = 1; i < count; ++i) texts.push_back(Utf8FromWide(arguments[i]));
    LocalFree(arguments);
    return texts;
}

std::string ReadWholeFile(const std::string& path) {
    const TFile file = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) Fail("read", path, GetLastError());
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) Fail("read", path, GetLastError());
        if (got == 0) return bytes;
        bytes.append(buffer, got);
    }
}

// Written beside it first, then put in its place: a failed write leaves the old file whole.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::string written = path + ".velmora-sign-new";
    {
        const TFile file = Open(written, GENERIC_WRITE, CREATE_ALWAYS);
        if (!file) Fail("write", written, GetLastError());
        WriteAll(file.get(), written, bytes);
    }
    if (!MoveFileExW(WideFromUtf8(written).c_str(), WideFromUtf8(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(WideFromUtf8(written).c_str());
        Fail("write", path, error);
    }
}

// The file's rights are the folder's: the user's profile keeps it from other users.
void WriteNewPrivateFile(const std::string& path, const std::string& bytes) {
    const TFile file = Open(path, GENERIC_WRITE, CREATE_NEW);
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS)
            throw TFailure("\"" + path + "\" exists already: a key file is never overwritten");
        Fail("write", path, error);
    }
    WriteAll(file.get(), path, bytes);
}

}  // namespace velmora

#include "build_machine_win.h"

#include "temp_folder.h"

#include <windows.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace velmora::test {

void StartBuildMachineScript(const std::wstring& script, const std::string& arguments) {
    std::wstring commandLine = L"/bin/sh \"" + script + L"\" ";
    commandLine.append(arguments.begin(), arguments.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        throw std::runtime_error("cannot start " + Utf8Path(script) + " (error " + std::to_string(GetLastError()) +
                                 ")");
    }
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
}

std::string AwaitFile(const std::filesystem::path& path, const std::filesystem::path& log,
                      const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        if (std::filesystem::exists(path)) {
            std::string content = ReadWholeFile(path);
            if (done(content)) return content;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("no " + Utf8Path(path) + " in time: " + ReadWholeFile(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string UnixPath(const std::filesystem::path& path) {
    using TUnixFileName = char*(CDECL*)(const wchar_t*);
    const auto unixFileName = reinterpret_cast<TUnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName) throw std::runtime_error("not running under Wine: no wine_get_unix_file_name");
    char* name = unixFileName(path.wstring().c_str());
    if (!name) throw std::runtime_error("no Unix path for " + Utf8Path(path));
    std::string unixName = name;
    HeapFree(GetProcessHeap(), 0, name);
    return unixName;
}

}  // namespace velmora::test

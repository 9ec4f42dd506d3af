// Stands in for the browser in the end-to-end runs: the shell starts it for an http or https
// address, and it notes the address it was handed, as UTF-8, one a line, in "opened.txt" beside
// itself.
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) return 1;
    const std::wstring address = arguments[1];
    std::string line(static_cast<std::size_t>(WideCharToMultiByte(
                         CP_UTF8, 0, address.data(), static_cast<int>(address.size()), nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, address.data(), static_cast<int>(address.size()), line.data(),
                        static_cast<int>(line.size()), nullptr, nullptr);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::ofstream(std::filesystem::path(self).replace_filename("opened.txt"), std::ios::app | std::ios::binary)
        << line << '\n';
    LocalFree(arguments);
    return 0;
}

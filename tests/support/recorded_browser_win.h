// The browser's stand-in (tests/e2e/open_recorder.cpp) as the shell's handler of http and https
// addresses, for as long as it lives: the addresses the shell opens are noted beside the
// recorder. The handlers it replaces are put back after.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace velmora::test {

class TRecordedBrowser {
public:
    // Copies the recorder at recorder into folder and registers the copy.
    TRecordedBrowser(const std::filesystem::path& recorder, const std::filesystem::path& folder)
        : recorder_(folder / "open_recorder.exe") {
        std::filesystem::copy_file(recorder, recorder_);
        const std::wstring command = L"\"" + recorder_.wstring() + L"\" \"%1\"";
        for (const wchar_t* key : Keys) {
            wchar_t previous[1024] = L"";
            DWORD size = sizeof(previous);
            RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, previous, &size);
            previous_.emplace_back(previous);
            Set(key, command);
        }
    }
    ~TRecordedBrowser() {
        for (std::size_t key = 0; key < std::size(Keys); ++key) Set(Keys[key], previous_[key]);
    }
    TRecordedBrowser(const TRecordedBrowser&) = delete;
    TRecordedBrowser& operator=(const TRecordedBrowser&) = delete;

    // The addresses opened so far, as soon as count of them are there (waited for within 20 s).
    std::vector<std::string> Opened(std::size_t count) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<std::string> lines = Lines();
        while (lines.size() < count && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            lines = Lines();
        }
        return lines;
    }

private:
    static constexpr const wchar_t* Keys[] = {L"http\\shell\\open\\command", L"https\\shell\\open\\command"};

    static void Set(const wchar_t* key, const std::wstring& command) {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, command.c_str(),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }

    std::vector<std::string> Lines() const {
        const std::string text = ReadWholeFile(recorder_.parent_path() / "opened.txt");
        std::vector<std::string> lines;
        for (std::size_t start = 0, stop; (stop = text.find('\n', start)) != std::string::npos; start = stop + 1) {
            lines.push_back(text.substr(start, stop - start));
        }
        return lines;
    }

    std::filesystem::path recorder_;
    std::vector<std::wstring> previous_;
};

}  // namespace velmora::test

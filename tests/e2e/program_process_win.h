// The real velmora.exe or velmora-sign.exe started under Wine, its end and its windows awaited and
// its keys pressed through the system's own calls; the configuration and descriptors of its runs.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/file_path.h"

namespace velmora::test {

// The longest any wait on a run lasts.
constexpr std::chrono::seconds ProcessBound{20};

inline std::string Config(const std::string& url, const std::string& website = "www.example.com") {
    return "<AppVersLocal>1.1.0.3</AppVersLocal><AppName>Quaderno</AppName><AppDesc>Notes</AppDesc>"
           "<CompanyName>Example</CompanyName><CompanyWebsite>" +
           website +
           "</CompanyWebsite>"
           "<AppUrlChk>" +
           url + "</AppUrlChk>";
}

inline std::string Answer(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline std::string Descriptor(const std::string& version) {
    return Answer("<AppVersAvailable>" + version +
                  "</AppVersAvailable><AppWebPage>http://example.com/get</AppWebPage>");
}

inline std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Every descendant of window, in order.
inline std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

inline HWND ChildWithText(HWND window, const std::wstring& text) {
    for (HWND child : Descendants(window)) {
        if (TextOf(child) == text) return child;
    }
    return nullptr;
}

// A program started with arguments in workingFolder (the test's own when none is given), ended
// when left running.
class TProcess {
public:
    explicit TProcess(const std::filesystem::path& program, const std::wstring& arguments = L"",
                      const std::filesystem::path& workingFolder = {}) {
        std::wstring command = L"\"" + program.wstring() + L"\"";
        if (!arguments.empty()) command += L" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &process_)) {
            throw std::runtime_error("cannot start " + Utf8Path(program));
        }
        CloseHandle(process_.hThread);
    }
    ~TProcess() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    // The exit code once it ends within bound; nothing when it is still running.
    std::optional<DWORD> ExitCode(std::chrono::milliseconds bound = ProcessBound) const {
        if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(bound.count())) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // Its visible top-level window titled title, waited for within the bound.
    HWND Window(const std::wstring& title) const {
        const auto end = std::chrono::steady_clock::now() + ProcessBound;
        while (std::chrono::steady_clock::now() < end) {
            HWND window = FindWindowW(nullptr, title.c_str());
            DWORD owner = 0;
            if (window != nullptr) GetWindowThreadProcessId(window, &owner);
            if (window != nullptr && owner == process_.dwProcessId && IsWindowVisible(window)) return window;
            if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
        }
        return nullptr;
    }

    // Whether it shows a window of its own.
    bool ShowsAWindow() const {
        std::vector<HWND> windows;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
        for (HWND window : windows) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process_.dwProcessId && IsWindowVisible(window)) return true;
        }
        return false;
    }

    // Its window with the keyboard focus; nullptr when none has it.
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
    }

    // Presses key on the window with the focus, as the keyboard sends it to the program.
    void Press(WPARAM key) const {
        HWND focus = Focus();
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(focus, WM_KEYDOWN, key, 1 | scan);
        PostMessageW(focus, WM_KEYUP, key, 1 | scan | (LPARAM{1} << 30) | static_cast<LPARAM>(1U << 31));
    }

    // Presses Tab and waits for the focus to move; returns the text of where it went.
    std::wstring Tab() const {
        HWND from = Focus();
        Press(VK_TAB);
        const auto end = std::chrono::steady_clock::now() + ProcessBound;
        while (Focus() == from && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return TextOf(Focus());
    }

private:
    PROCESS_INFORMATION process_{};
};

}  // namespace velmora::test

// The real velmora.exe or velmora-sign.exe started under Wine, its end and its windows awaited
// through the system's own calls; the configuration and descriptors of its runs.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::test {

constexpr std::chrono::seconds ProcessBound{20};

inline std::string Config(const std::string& url) {
    return "<AppVersLocal>1.1.0.3</AppVersLocal><AppName>Quaderno</AppName><AppDesc>Notes</AppDesc>"
           "<CompanyName>Example</CompanyName><CompanyWebsite>www.example.com</CompanyWebsite>"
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

struct TChildSearch {
    const wchar_t* text;
    HWND found;
};

inline BOOL CALLBACK FindChild(HWND window, LPARAM search) {
    auto& wanted = *reinterpret_cast<TChildSearch*>(search);
    if (TextOf(window) != wanted.text) return TRUE;
    wanted.found = window;
    return FALSE;
}

inline HWND ChildWithText(HWND window, const wchar_t* text) {
    TChildSearch search{text, nullptr};
    EnumChildWindows(window, FindChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A program started in its own folder, ended when left running.
class TProcess {
public:
    TProcess(const std::filesystem::path& program, const std::wstring& arguments) {
        std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, program.parent_path().c_str(),
                            &startup, &process_)) {
            throw std::runtime_error("cannot start " + program.string());
        }
        CloseHandle(process_.hThread);
    }
    ~TProcess() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    // The exit code once it ends within the bound; nothing when it is still running.
    std::optional<DWORD> ExitCode() const {
        if (WaitForSingleObject(process_.hProcess,
                                static_cast<DWORD>(std::chrono::milliseconds(ProcessBound).count())) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // Its visible top-level window titled title, waited for within the bound.
    HWND Window(const wchar_t* title) const {
        const auto end = std::chrono::steady_clock::now() + ProcessBound;
        while (std::chrono::steady_clock::now() < end) {
            HWND window = FindWindowW(nullptr, title);
            DWORD owner = 0;
            if (window != nullptr) GetWindowThreadProcessId(window, &owner);
            if (window != nullptr && owner == process_.dwProcessId && IsWindowVisible(window)) return window;
            if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
        }
        return nullptr;
    }

private:
    PROCESS_INFORMATION process_{};
};

}  // namespace velmora::test

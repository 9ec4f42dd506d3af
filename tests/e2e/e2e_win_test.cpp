// The real velmora.exe under Wine, on the X display the run was given, against a loopback
// descriptor server. The windows are found, read and pressed through the system's own calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "internet_settings_win.h"
#include "loopback_server.h"
#include "png_bytes.h"
#include "program_process_win.h"
#include "recorded_browser_win.h"
#include "signed_descriptors.h"
#include "squid_peer_win.h"
#include "tls_peer_win.h"
#include "temp_folder.h"
#include "core/utf16_text.h"
#include "toolkit/languages.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ChildWithText;
using test::Config;
using test::Descendants;
using test::Descriptor;
using test::ProcessBound;
using test::TextOf;

std::string Utf8(const std::wstring& text) {
    std::string out(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                                 nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                        static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

using TFiles = std::vector<std::pair<std::string, std::string>>;

// velmora.exe copied into a folder of its own with its configuration, run until it ends, in the
// test's working folder. The folder is the first base: there before the run starts, removed only
// once the run has ended.
class TRun : private test::TTempFolder, public test::TProcess {
public:
    // With browser given, the browser's stand-in is put beside it first.
    explicit TRun(const std::string& config, std::optional<test::TRecordedBrowser>* browser = nullptr)
        : TProcess(Installed(*this, "", {{"VelmoraConfig.xml", config}}, browser)) {}
    // Installed in a folder named folderName (UTF-8), with files (name, then bytes) beside it.
    TRun(const std::string& folderName, const TFiles& files) : TProcess(Installed(*this, folderName, files, nullptr)) {}

private:
    // Lays out velmora.exe with files in folderName inside folder (in folder itself when empty),
    // and the browser's stand-in beside it when browser is given; returns the program's path.
    static std::filesystem::path Installed(const test::TTempFolder& folder, const std::string& folderName,
                                           const TFiles& files, std::optional<test::TRecordedBrowser>* browser) {
        const std::filesystem::path program = folderName.empty()
                                                  ? folder.Path() / "velmora.exe"
                                                  : SystemPath(folder.MakeFolder(folderName) + "velmora.exe");
        std::filesystem::copy_file(SystemPath(VELMORA_EXECUTABLE), program);
        for (const auto& [name, bytes] : files)
            folder.Write(folderName.empty() ? name : folderName + "/" + name, bytes);
        if (browser != nullptr) browser->emplace(SystemPath(OPEN_RECORDER), program.parent_path());
        return program;
    }
};

// A key configured: the descriptor signed by openssl's key passes CNG's check, silently.
TEST(EndToEndWindows, SignedNothingNewerEndsWithZeroAndShowsNothing) {
    test::TLoopbackServer server;
    server.AnswerAll(test::Answer(std::string(test::signed_fixture::SignedNotNewer)));
    TRun run(Config(server.Url("/v.xml")) + "<AppPublicKey>" + std::string(test::signed_fixture::PublicKeyA) +
             "</AppPublicKey>");

    EXPECT_EQ(run.ExitCode(), 0u);
    EXPECT_EQ(server.Requests().size(), 2u);
}

// velmora-sign.exe takes its arguments as UTF-16: a folder named in Italian, an openssl key.
TEST(EndToEndWindows, SignToolSignsAndVerifiesUnderANonAsciiPath) {
    const test::TTempFolder work;
    const std::filesystem::path folder = work.Path() / L"rilascio \u00e8";
    std::filesystem::create_directory(folder);
    const auto write = [&](const wchar_t* name, std::string_view bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).wstring();
    };
    const std::wstring key = write(L"chiave.pem", test::signed_fixture::PrivateKeyPemA);
    const std::wstring config =
        write(L"VelmoraConfig.xml", Config("http://127.0.0.1/v.xml") + "<AppPublicKey>" +
                                        std::string(test::signed_fixture::PublicKeyA) + "</AppPublicKey>");
    const std::wstring descriptor = write(L"versione.xml", test::signed_fixture::NewerBody);
    const auto tool = [](const std::wstring& arguments) {
        return test::TProcess(std::filesystem::absolute(VELMORA_SIGN_EXECUTABLE), arguments).ExitCode();
    };
    const auto quoted = [](const std::wstring& path) { return L"\"" + path + L"\""; };

    EXPECT_EQ(tool(L"sign " + quoted(key) + L" " + quoted(descriptor) + L" --app-name Quaderno"), 0u);
    EXPECT_EQ(tool(L"verify " + quoted(config) + L" " + quoted(descriptor)), 0u);
    std::ofstream(folder / L"versione.xml", std::ios::binary | std::ios::app) << "x";
    EXPECT_EQ(tool(L"verify " + quoted(config) + L" " + quoted(descriptor)), 1u);
}

TEST(EndToEndWindows, NothingNewerEndsWithZeroAndShowsNothing) {
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.1.0.3"));
    TRun run(Config(server.Url("/v.xml")));
    bool shown = false;
    std::optional<DWORD> code;
    const auto end = std::chrono::steady_clock::now() + ProcessBound;
    while (!(code = run.ExitCode(10ms)) && std::chrono::steady_clock::now() < end) shown = shown || run.ShowsAWindow();
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(shown);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(EndToEndWindows, NewerMapsTheWindowWithItsFooterAndChiudiEndsWithZero) {
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.2.0.0"));
    TRun run(Config(server.Url("/v.xml")));
    HWND window = run.Window(L"Quaderno - Velmora");
    ASSERT_NE(window, nullptr);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right - client.left, 374);
    EXPECT_EQ(client.bottom - client.top, 299);
    EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(ChildWithText(window, L"Velmora (1.0.0.10)"), nullptr);
    EXPECT_NE(ChildWithText(window, L"Nuova versione: 1.2.0.0"), nullptr);
    EXPECT_NE(ChildWithText(window, L"Visita http://example.com/get"), nullptr);
    HWND chiudi = ChildWithText(window, L"Chiudi");
    ASSERT_NE(chiudi, nullptr);
    EXPECT_EQ(SendMessageW(chiudi, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    PostMessageW(chiudi, BM_CLICK, 0, 0);
    EXPECT_EQ(run.ExitCode(), 0u);
}

// AppLanguage auto under Wine follows LANG, the Unix locale Wine makes the user's UI language. A
// Wine process takes it from the Unix process that started Wine, not from its own environment
// block: the run is started once per locale by tests/e2e/windows.cmake, with LANG and
// VELMORA_TEST_LOCALE set. The window shows that language's row, Arabic mirrored, and its button
// still ends the program.
TEST(EndToEndWindows, DISABLED_AutoShowsTheWindowInTheLanguageOfWinesLang) {
    const std::map<std::string, std::string> languageOfLocale = {
        {"it_IT", "Italian"},
        {"en_US", "English"},
        {"de_DE", "German"},
        {"fr_FR", "French"},
        {"es_ES", "Spanish"},
        {"pt_BR", "Portuguese (Brazil)"},
        {"nl_NL", "Dutch"},
        {"pl_PL", "Polish"},
        {"ru_RU", "Russian"},
        {"uk_UA", "Ukrainian"},
        {"tr_TR", "Turkish"},
        {"cs_CZ", "Czech"},
        {"ja_JP", "Japanese"},
        {"ko_KR", "Korean"},
        {"zh_CN", "Chinese (Simplified)"},
        {"zh_TW", "Chinese (Traditional)"},
        {"ar_EG", "Arabic"},
    };
    ASSERT_EQ(languageOfLocale.size(), Languages.size());
    const char* locale = std::getenv("VELMORA_TEST_LOCALE");
    ASSERT_NE(locale, nullptr) << "run with VELMORA_TEST_LOCALE and LANG set";
    ASSERT_EQ(languageOfLocale.count(locale), 1U) << locale;
    const TLanguage* language = nullptr;
    for (const TLanguage& row : Languages) {
        if (row.name == languageOfLocale.at(locale)) language = &row;
    }
    ASSERT_NE(language, nullptr);
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.2.0.0"));
    TRun run(Config(server.Url("/v.xml")) + "<AppLanguage>auto</AppLanguage>");
    HWND window = run.Window(L"Quaderno - Velmora");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, language->rightToLeft);
    for (const std::string& text :
         {std::string(language->publisher), std::string(language->webSite), std::string(language->newVersionBox),
          language->newVersion + LeftToRightRun("1.2.0.0", *language),
          language->versionInUse + LeftToRightRun("1.1.0.3", *language),
          language->visit + LeftToRightRun("http://example.com/get", *language)}) {
        EXPECT_NE(ChildWithText(window, WideFromUtf8(text)), nullptr) << text;
    }
    HWND close = ChildWithText(window, WideFromUtf8(language->close));
    ASSERT_NE(close, nullptr);
    PostMessageW(close, BM_CLICK, 0, 0);
    EXPECT_EQ(run.ExitCode(), 0u);
}

// Either answer ends the program: after a failure there is nothing to show.
TEST(EndToEndWindows, AClosedPortShowsTheReportOnTopAndOkOrCancelEndsWithZero) {
    std::uint16_t port = 0;
    {
        test::TLoopbackServer closed;
        port = closed.Port();
    }
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        TRun run(Config("http://127.0.0.1:" + std::to_string(port) + "/v.xml"));
        HWND report = run.Window(L"Velmora");
        ASSERT_NE(report, nullptr);
        std::wstring texts;
        for (HWND child : Descendants(report)) texts += TextOf(child) + L"|";
        EXPECT_NE(Utf8(texts).find("Socket Error # 10061\r\nConnection refused.\r\n\r\nPress OK to ignore and risk "
                                   "data corruption.\r\nPress Cancel to kill the program."),
                  std::string::npos)
            << Utf8(texts);
        EXPECT_NE(GetWindowLongW(report, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        EXPECT_EQ(LOWORD(SendMessageW(report, DM_GETDEFID, 0, 0)), IDOK);
        HWND button = GetDlgItem(report, answer);
        ASSERT_NE(button, nullptr);
        PostMessageW(button, BM_CLICK, 0, 0);
        EXPECT_EQ(run.ExitCode(), 0u);
    }
}

// Without a mouse: Tab reaches the links, Return and Space open them in the browser, Space on
// Chiudi ends the program; Return and Escape on Panel1 do nothing.
TEST(EndToEndWindows, KeyboardOpensTheLinksInTheBrowserAndSpaceOnChiudiEndsWithZero) {
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.2.0.0"));
    std::optional<test::TRecordedBrowser> browser;
    // The maker's address as the configuration holds it, in UTF-8: caff\u00E8.
    TRun run(Config(server.Url("/v.xml"), "www.example.com/caff\xC3\xA8"), &browser);
    ASSERT_NE(run.Window(L"Quaderno - Velmora"), nullptr);
    ASSERT_NE(run.Focus(), nullptr);

    run.Press(VK_RETURN);
    run.Press(VK_ESCAPE);
    EXPECT_EQ(run.Tab(), L"www.example.com/caff\u00E8");
    EXPECT_FALSE(run.ExitCode(0ms).has_value()) << "Return and Escape must leave the window open";
    EXPECT_TRUE(browser->Opened(0).empty());

    run.Press(VK_RETURN);
    EXPECT_EQ(browser->Opened(1), (std::vector<std::string>{"http://www.example.com/caff\xC3\xA8"}));
    EXPECT_EQ(run.Tab(), L"Visita http://example.com/get");
    run.Press(VK_SPACE);
    EXPECT_EQ(browser->Opened(2),
              (std::vector<std::string>{"http://www.example.com/caff\xC3\xA8", "http://example.com/get"}));

    EXPECT_EQ(run.Tab(), L"Chiudi");
    run.Press(VK_SPACE);
    EXPECT_EQ(run.ExitCode(), 0u);
}

// The screen's colour at point (in window's client area) once it is as wanted, waited for within
// the bound; the last colour seen otherwise.
COLORREF ShownColour(HWND window, POINT point, const std::function<bool(COLORREF)>& wanted) {
    ClientToScreen(window, &point);
    COLORREF colour = CLR_INVALID;
    const auto end = std::chrono::steady_clock::now() + ProcessBound;
    do {
        HDC screen = GetDC(nullptr);
        colour = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        if (wanted(colour)) break;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return colour;
}

// Run from a folder, and with an icon, named with blanks, accents, "&", \u00D8, Cyrillic and
// Japanese at once: the configuration is read, the icon shown, a damaged one reported, and a
// missing one leaves the built-in picture with no failure.
TEST(EndToEndWindows, FolderAndIconNamedInAnyLanguageAreReadShownAndReported) {
    const std::string folder = "Societ\u00E0 & \u00D8 \u041F\u0440\u043E\u0433 \u65E5\u672C";
    const std::string icon = "icona \u00E8 & \u00D8 \u0437\u043D\u0430\u0447\u043E\u043A \u30A2\u30A4\u30B3\u30F3.png";
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.2.0.0"));
    const std::string config = "<AppIcon>" + icon + "</AppIcon>" + Config(server.Url("/v.xml"));
    const std::string red = test::StoredRgbPng(45, 40, std::vector<std::uint32_t>(45 * 40, 0xFF0000));
    // Image1's box is at 11, 16 in Panel1, at the top of the client area; the point is in the
    // built-in picture's blue.
    constexpr POINT inPicture{11 + 3, 16 + 35};
    const auto isRed = [](COLORREF colour) { return colour == RGB(255, 0, 0); };
    const auto isBlue = [](COLORREF colour) { return GetBValue(colour) > GetRValue(colour) + 64; };

    {
        SCOPED_TRACE("shown");
        TRun run(folder, {{"VelmoraConfig.xml", config}, {icon, red}});
        HWND window = run.Window(L"Quaderno - Velmora");
        ASSERT_NE(window, nullptr) << "no window: the configuration was not read, or the icon failed";
        EXPECT_EQ(ShownColour(window, inPicture, isRed), RGB(255, 0, 0));
        PostMessageW(ChildWithText(window, L"Chiudi"), BM_CLICK, 0, 0);
        EXPECT_EQ(run.ExitCode(), 0u);
    }
    {
        SCOPED_TRACE("missing");
        TRun run(folder, {{"VelmoraConfig.xml", config}});
        HWND window = run.Window(L"Quaderno - Velmora");
        ASSERT_NE(window, nullptr) << "no window: the configuration was not read";
        const COLORREF colour = ShownColour(window, inPicture, isBlue);
        EXPECT_TRUE(isBlue(colour)) << std::hex << colour;
        PostMessageW(ChildWithText(window, L"Chiudi"), BM_CLICK, 0, 0);
        EXPECT_EQ(run.ExitCode(), 0u);
    }
    {
        SCOPED_TRACE("damaged");
        TRun run(folder, {{"VelmoraConfig.xml", config}, {icon, red.substr(0, 40)}});
        HWND report = run.Window(L"Velmora");
        ASSERT_NE(report, nullptr);
        std::wstring texts;
        for (HWND child : Descendants(report)) texts += TextOf(child) + L"|";
        EXPECT_NE(Utf8(texts).find("\\" + folder + "\\" + icon + "\": Unable to read image data.\r\n"),
                  std::string::npos)
            << Utf8(texts);
        PostMessageW(GetDlgItem(report, IDOK), BM_CLICK, 0, 0);
        EXPECT_EQ(run.ExitCode(), 0u);
    }
}

// The texts of the report's controls, '|'-separated, once it shows; the report is then closed.
std::string ReportOf(const TRun& run) {
    HWND report = run.Window(L"Velmora");
    if (report == nullptr) return "(no report)";
    std::wstring texts;
    for (HWND child : Descendants(report)) texts += TextOf(child) + L"|";
    PostMessageW(GetDlgItem(report, IDOK), BM_CLICK, 0, 0);
    return Utf8(texts);
}

std::string ScriptResponse(const std::string& script) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
           std::to_string(script.size()) + "\r\n\r\n" + script;
}

// The program reaches a descriptor that only squid can name, from the user's manual setting (http
// and https) and from a configuration script on loopback; a host the script sends direct is looked up by the
// program itself, and the report names no proxy.
TEST(EndToEndWindows, ThroughTheProxyOfTheManualSettingAndOfAScript) {
    const test::TSquidPeer squid;
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.1.0.3"));
    const std::string proxy = "127.0.0.1:" + std::to_string(squid.OpenPort());
    const std::string address = "http://updates.example.com:" + std::to_string(server.Port()) + "/v.xml";
    {
        SCOPED_TRACE("manual");
        const test::TScopedInternetSettings settings({false, "", proxy, "<local>"});
        TRun run(Config(address));
        EXPECT_EQ(run.ExitCode(), 0u);
        const std::string log = squid.AccessLogWith("GET " + address);
        EXPECT_NE(log.find("HEAD " + address), std::string::npos) << log;
        EXPECT_NE(log.find("GET " + address), std::string::npos) << log;
    }
    {
        SCOPED_TRACE("manual, https");
        const test::TScopedInternetSettings settings({false, "", proxy, ""});
        const test::TTestCertificates certificates;
        std::string tunnel;
        {
            const test::TTlsRelay relay(certificates, "other-name", server);
            tunnel = "CONNECT updates.example.com:" + std::to_string(relay.Port());
            TRun run(Config(relay.Url("/v.xml", "updates.example.com")));
            EXPECT_EQ(run.ExitCode(), 0u);
        }
        // Squid logs a tunnel once it is closed.
        EXPECT_NE(squid.AccessLogWith(tunnel).find(tunnel), std::string::npos);
    }
    test::TLoopbackServer scriptServer;
    scriptServer.AnswerAll(
        ScriptResponse("function FindProxyForURL(url, host) {\n"
                       "  if (host == \"updates.bypassed.invalid\") return \"DIRECT\";\n"
                       "  return \"PROXY " +
                       proxy +
                       "; DIRECT\";\n"
                       "}\n"));
    const test::TScopedInternetSettings settings({false, scriptServer.Url("/proxy.pac"), "", ""});
    {
        SCOPED_TRACE("script");
        const std::size_t before = server.Requests().size();
        const std::string scripted = "http://updates.example.com:" + std::to_string(server.Port()) + "/scripted.xml";
        TRun run(Config(scripted));
        EXPECT_EQ(run.ExitCode(), 0u);
        EXPECT_NE(squid.AccessLogWith("GET " + scripted).find("GET " + scripted), std::string::npos);
        EXPECT_EQ(server.Requests().size(), before + 2);
    }
    {
        SCOPED_TRACE("direct");
        TRun run(Config("http://updates.bypassed.invalid/v.xml"));
        const std::string report = ReportOf(run);
        EXPECT_NE(report.find("|Socket Error # 11001\r\nHost not found.\r\n\r\nPress OK"), std::string::npos) << report;
        EXPECT_EQ(run.ExitCode(), 0u);
    }
}

TEST(EndToEndWindows, TheReportNamesTheProxyThatCannotBeReached) {
    std::uint16_t port = 0;
    {
        const test::TLoopbackServer closed;
        port = closed.Port();
    }
    const test::TScopedInternetSettings settings({false, "", "127.0.0.1:" + std::to_string(port), ""});
    TRun run(Config("https://updates.example.com/v.xml"));
    const std::string report = ReportOf(run);
    EXPECT_NE(report.find("|Proxy 127.0.0.1:" + std::to_string(port) +
                          ": Socket Error # 10061\r\nConnection refused.\r\n\r\nPress OK"),
              std::string::npos)
        << report;
    EXPECT_EQ(run.ExitCode(), 0u);
}

}  // namespace
}  // namespace velmora

// A library planted beside velmora.exe and velmora-sign.exe under the name of a system library
// they use is never loaded: Wine is told to take that name's native file first, and so searches
// as Windows does, the program's folder before the system's. Each run ends as it does without it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "loopback_server.h"
#include "program_process_win.h"
#include "signed_descriptors.h"
#include "temp_folder.h"
#include "tls_peer_win.h"

namespace velmora {
namespace {

using test::Answer;
using test::ChildWithText;
using test::Config;
using test::Descriptor;
using test::TProcess;

// The runs in which Wine's own built-in libraries take a library by name from the program's folder,
// whatever the program does: on Windows they are known DLLs, or load their own by the process's
// search order, which the program keeps to the system folder. Such a run is skipped; that the
// program imports none of these itself is checked from its import table (known_dll_imports.cmake).
enum TWineLoads : unsigned { wlNever = 0, wlAtStart = 1, wlForAWindow = 2, wlForHttps = 4 };

struct TPlantedName {
    const wchar_t* name;
    unsigned wine;
};

void PrintTo(const TPlantedName& planted, std::ostream* out) {
    for (const wchar_t* c = planted.name; *c != L'\0'; ++c) *out << static_cast<char>(*c);
}

constexpr const char* WineLoadsItReason = "Wine's own libraries load it from the program's folder in this run";

// Every library that the program and the tool take from the system and that is not a known DLL,
// imported or loaded at run time: one line each.
const TPlantedName SystemLibraries[] = {
    // Wine's secur32 loads it, and crypt32, for TLS, searching the program's folder first.
    {L"bcrypt.dll", wlForHttps},
    {L"comctl32.dll", wlNever},
    {L"crypt32.dll", wlForHttps},
    // Wine's uxtheme delay-loads it for every window, searching the program's folder first.
    {L"msimg32.dll", wlForAWindow},
    {L"oleacc.dll", wlNever},
    {L"secur32.dll", wlNever},
    // Wine's user32 imports it, and takes it from the program's folder first as the process starts.
    {L"version.dll", wlAtStart},
    {L"winhttp.dll", wlNever},
};

// While alive, Wine takes the library's native file first, searching as Windows does; otherwise its own
// built-in one. Set for the whole prefix: a process with no file of that name beside it still gets
// the built-in one. The planting tests run one at a time, so none ends another's.
class TNativeFirst {
public:
    explicit TNativeFirst(const std::wstring& library) : name_(library.substr(0, library.rfind(L'.'))) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\DllOverrides", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key_, nullptr) != ERROR_SUCCESS) {
            throw std::runtime_error("cannot open Wine's DllOverrides");
        }
        const std::wstring order = L"native,builtin";
        if (RegSetValueExW(key_, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order.c_str()),
                           static_cast<DWORD>((order.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
            RegCloseKey(key_);
            throw std::runtime_error("cannot set Wine's DllOverrides");
        }
    }
    ~TNativeFirst() {
        RegDeleteValueW(key_, name_.c_str());
        RegCloseKey(key_);
    }
    TNativeFirst(const TNativeFirst&) = delete;
    TNativeFirst& operator=(const TNativeFirst&) = delete;

private:
    std::wstring name_;
    HKEY key_ = nullptr;
};

// The program and the tool in a folder of their own, with the planted library beside them under
// the name of the system library the test is given.
class Planting : public ::testing::TestWithParam<TPlantedName> {
protected:
    Planting() {
        // A program that faults ends at once: no debugger is started for it, which would hold the
        // test's output open.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        for (const char* program : {VELMORA_EXECUTABLE, VELMORA_SIGN_EXECUTABLE}) {
            std::filesystem::copy_file(program, folder_.Path() / std::filesystem::path(program).filename());
        }
        std::filesystem::copy_file(PLANTED_LIBRARY, folder_.Path() / GetParam().name);
    }

    TProcess Start(const char* program, const std::wstring& arguments = L"") const {
        return TProcess(folder_.Path() / std::filesystem::path(program).filename(), arguments, folder_.Path());
    }

    TProcess StartVelmora(const std::string& config) const {
        folder_.Write("VelmoraConfig.xml", config);
        return Start(VELMORA_EXECUTABLE);
    }

    // Whether the planted library was loaded by any run so far.
    bool Loaded() const {
        return std::filesystem::exists(folder_.Path() / (std::wstring(GetParam().name) + L".planted"));
    }

    // Whether Wine itself loads the planted library in a run of that kind.
    bool WineLoadsIt(TWineLoads run) const { return (GetParam().wine & (wlAtStart | run)) != 0; }

    std::wstring InFolder(const char* name) const { return L"\"" + (folder_.Path() / name).wstring() + L"\""; }

    test::TTempFolder folder_;
    const TNativeFirst nativeFirst_{GetParam().name};
};

TEST_P(Planting, ASilentCheckNeverLoadsIt) {
    if (WineLoadsIt(wlAtStart)) GTEST_SKIP() << WineLoadsItReason;
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.1.0.3"));
    EXPECT_EQ(StartVelmora(Config(server.Url("/v.xml"))).ExitCode(), 0u);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(Loaded());
}

// The window drawn, its link asked for its accessible object, then closed with Chiudi.
TEST_P(Planting, TheWindowNeverLoadsIt) {
    if (WineLoadsIt(wlForAWindow)) GTEST_SKIP() << WineLoadsItReason;
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.2.0.0"));
    const TProcess run = StartVelmora(Config(server.Url("/v.xml")));
    HWND window = run.Window(L"Quaderno - Velmora");
    ASSERT_NE(window, nullptr);
    HWND link = ChildWithText(window, L"Visita http://example.com/get");
    ASSERT_NE(link, nullptr);
    EXPECT_NE(SendMessageW(link, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
    HWND chiudi = ChildWithText(window, L"Chiudi");
    ASSERT_NE(chiudi, nullptr);
    PostMessageW(chiudi, BM_CLICK, 0, 0);
    EXPECT_EQ(run.ExitCode(), 0u);
    EXPECT_FALSE(Loaded());
}

TEST_P(Planting, AnHttpsCheckNeverLoadsIt) {
    if (WineLoadsIt(wlForHttps)) GTEST_SKIP() << WineLoadsItReason;
    const test::TTestCertificates certificates;
    test::TLoopbackServer server;
    server.AnswerAll(Descriptor("1.1.0.3"));
    const test::TTlsRelay relay(certificates, "address", server);
    EXPECT_EQ(StartVelmora(Config(relay.Url("/v.xml"))).ExitCode(), 0u);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(Loaded());
}

TEST_P(Planting, ASignedCheckNeverLoadsIt) {
    if (WineLoadsIt(wlAtStart)) GTEST_SKIP() << WineLoadsItReason;
    test::TLoopbackServer server;
    server.AnswerAll(Answer(std::string(test::signed_fixture::SignedNotNewer)));
    EXPECT_EQ(StartVelmora(Config(server.Url("/v.xml")) + "<AppPublicKey>" +
                           std::string(test::signed_fixture::PublicKeyA) + "</AppPublicKey>")
                  .ExitCode(),
              0u);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(Loaded());
}

// A key made, a descriptor signed and checked as the program checks it.
TEST_P(Planting, TheSignToolNeverLoadsIt) {
    if (WineLoadsIt(wlAtStart)) GTEST_SKIP() << WineLoadsItReason;
    folder_.Write("VelmoraConfig.xml", Config("http://127.0.0.1/v.xml") + "<AppPublicKey>" +
                                           std::string(test::signed_fixture::PublicKeyA) + "</AppPublicKey>");
    folder_.Write("a.pem", test::signed_fixture::PrivateKeyPemA);
    folder_.Write("v.xml", test::signed_fixture::NewerBody);
    EXPECT_EQ(Start(VELMORA_SIGN_EXECUTABLE, L"keygen " + InFolder("new.pem")).ExitCode(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "new.pem"));
    EXPECT_EQ(Start(VELMORA_SIGN_EXECUTABLE,
                    L"sign " + InFolder("a.pem") + L" " + InFolder("v.xml") + L" --app-name Quaderno")
                  .ExitCode(),
              0u);
    EXPECT_EQ(Start(VELMORA_SIGN_EXECUTABLE, L"verify " + InFolder("VelmoraConfig.xml") + L" " + InFolder("v.xml"))
                  .ExitCode(),
              0u);
    EXPECT_FALSE(Loaded());
}

std::string LibraryTestName(const ::testing::TestParamInfo<TPlantedName>& info) {
    std::string name;
    for (const wchar_t* c = info.param.name; *c != L'.'; ++c) name += static_cast<char>(*c);
    return name;
}

INSTANTIATE_TEST_SUITE_P(SystemLibrary, Planting, ::testing::ValuesIn(SystemLibraries), LibraryTestName);

}  // namespace
}  // namespace velmora

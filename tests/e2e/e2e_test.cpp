// The real executable, copied alone into a folder with its configuration, under a virtual X
// server of the test's own, driven with xdotool. Every wait is bounded.
#include <gtest/gtest.h>

#include <iconv.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "program_run.h"
#include "red_gif.h"
#include "signed_descriptors.h"
#include "test_ca.h"
#include "update_files.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ExitTimeout;
using test::TChildProcess;
using test::TEnvironment;

class EndToEnd : public test::ProgramRun {
protected:
    const test::TXvfb& Screen() const override { return *xvfb; }

    // The environment of a run on the display whose dynamic loader logs each library it loads.
    TEnvironment LoggingLibraries() const {
        TEnvironment environment = OnDisplay();
        environment["LD_DEBUG"] = "libs";
        environment["LD_DEBUG_OUTPUT"] = work.Folder() + "libs";
        return environment;
    }

    // The loader's log of the run of pid, as LoggingLibraries asks for it.
    std::string LibrariesLog(pid_t pid) const {
        return test::ReadWholeFile(work.Folder() + "libs." + std::to_string(pid));
    }

    // Adds publicKey as the configuration's AppPublicKey.
    void WithPublicKey(std::string_view publicKey) const {
        std::string config = test::ReadWholeFile(app.Folder() + "VelmoraConfig.xml");
        config.insert(config.find("</VelmoraConfig>"),
                      "<AppPublicKey>" + std::string(publicKey) + "</AppPublicKey>\r\n");
        app.Write("VelmoraConfig.xml", config);
    }

    std::unique_ptr<test::TXvfb> xvfb = std::make_unique<test::TXvfb>();
};

// Started through a symbolic link from elsewhere: the folder of the real executable counts.
TEST_F(EndToEnd, NothingNewerEndsWithZeroWithoutEverTouchingTheDisplay) {
    ServeDescriptor("1.2.0.0");
    Install("1.2.0.0");
    const std::string link = work.Folder() + "velmora-link";
    std::filesystem::create_symlink(app.Folder() + "velmora", link);

    auto velmora = StartVelmora(OnDisplay(), link);
    std::optional<int> exitCode;
    while (!(exitCode = velmora->Wait(50ms))) {
        ASSERT_TRUE(VisibleWindows(".").empty()) << "a window was mapped";
    }

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(xvfb->Connected(velmora->Pid())) << "the program connected to the display";
    EXPECT_EQ(ProgramErrors(), "");
}

// The libraries of the picture formats the check judges itself, opened only for such a picture.
constexpr const char* PictureLibraries[] = {"libpng", "libjpeg", "libtiff"};

// The TLS module and its libraries, opened only for an https address.
constexpr const char* TlsLibraries[] = {"velmora_tls.so", "libssl", "libcrypto"};

// Nothing to show over http: neither the window toolkit nor any of its libraries is ever loaded,
// nor any picture library, nor TLS, nor ICU for the descriptor in UTF-8.
TEST_F(EndToEnd, NothingNewerLoadsNoToolkitLibrary) {
    ServeDescriptor("1.2.0.0");
    Install("1.2.0.0");

    auto velmora = StartVelmora(LoggingLibraries());

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    const std::string log = LibrariesLog(velmora->Pid());
    ASSERT_NE(log.find("calling init: "), std::string::npos) << "no loader log";
    EXPECT_EQ(log.find("libQt6"), std::string::npos) << log;
    EXPECT_EQ(log.find("libxcb"), std::string::npos) << log;
    for (const char* library : PictureLibraries) EXPECT_EQ(log.find(library), std::string::npos) << log;
    for (const char* library : TlsLibraries) EXPECT_EQ(log.find(library), std::string::npos) << log;
    EXPECT_EQ(log.find("velmora_signature.so"), std::string::npos) << log;
    EXPECT_EQ(log.find("libicu"), std::string::npos) << log;
    EXPECT_EQ(ProgramErrors(), "");
}

// A key configured: the signature module beside the program brings libcrypto, and no more (no
// libssl over http); a signed descriptor with nothing newer ends silently.
TEST_F(EndToEnd, SignedNothingNewerLoadsTheSignatureModuleOnly) {
    ServeBody(std::string(test::signed_fixture::SignedNotNewer));
    Install("1.1.0.3");
    WithPublicKey(test::signed_fixture::PublicKeyA);

    auto velmora = StartVelmora(LoggingLibraries());

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "");
    const std::string log = LibrariesLog(velmora->Pid());
    EXPECT_NE(log.find(app.Folder() + "velmora_signature.so"), std::string::npos) << log;
    EXPECT_NE(log.find("libcrypto"), std::string::npos) << log;
    EXPECT_EQ(log.find("libssl"), std::string::npos) << log;
    EXPECT_EQ(log.find("libQt6"), std::string::npos) << log;
}

// The module is there but libcrypto is not: the check fails closed, before any request.
TEST_F(EndToEnd, SignatureModuleWithoutLibcryptoFailsBeforeAnyRequest) {
    test::TLoopbackServer loopback;
    Install("");
    app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.1.0.3", loopback.Url("/v.xml")));
    WithPublicKey(test::signed_fixture::PublicKeyA);
    const std::string module = app.Folder() + "velmora_signature.so";
    const std::string libcrypto =
        test::RunForOutput({"sh", "-c", "patchelf --print-needed " + module + " | grep libcrypto"}, {}, 10s)
            .value_or("");
    ASSERT_FALSE(libcrypto.empty());
    ASSERT_TRUE(test::RunForOutput(
        {"patchelf", "--replace-needed", libcrypto.substr(0, libcrypto.size() - 1), "libcrypto-absent.so.3", module},
        {}, 10s));

    auto velmora =
        StartVelmora({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}});

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(),
              "Velmora: Unable to load signature support: libcrypto-absent.so.3: cannot open shared "
              "object file: No such file or directory.\n");
    EXPECT_EQ(loopback.Connections(), 0u);
}

// An https address loads TLS from the module beside the program; the run ends silently.
TEST_F(EndToEnd, NothingNewerOverHttpsLoadsTlsFromBesideTheProgram) {
    const test::TTestCa ca;
    const test::TTrustScope trust(ca.CertificatePem());
    test::TLoopbackServer server(ca.IssueServer({"127.0.0.1"}));
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0", "https://www.example.com/dl")));
    Install("");
    app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.2.0.0", server.Url("/v.xml")));

    auto velmora = StartVelmora(LoggingLibraries());

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "");
    EXPECT_EQ(server.Requests().size(), 2u);
    const std::string log = LibrariesLog(velmora->Pid());
    EXPECT_NE(log.find(app.Folder() + "velmora_tls.so"), std::string::npos) << log;
    for (const char* library : TlsLibraries) EXPECT_NE(log.find(library), std::string::npos) << log;
    EXPECT_EQ(log.find("libQt6"), std::string::npos) << log;
}

// The signature checks run before any request and leave OpenSSL's configuration to TLS: with a key
// configured, TLS still reads it exactly as without one; this one leaves the client no cipher.
TEST_F(EndToEnd, HttpsReadsTheOpensslConfigurationWithOrWithoutAKey) {
    const test::TTestCa ca;
    const test::TTrustScope trust(ca.CertificatePem());
    test::TLoopbackServer server(ca.IssueServer({"127.0.0.1"}));
    server.AnswerAll(test::Answer200(std::string(test::signed_fixture::SignedNotNewer)));
    const std::string opensslConfig = work.Write("openssl.cnf",
                                                 "openssl_conf = init\n"
                                                 "[init]\nssl_conf = ssl\n"
                                                 "[ssl]\nsystem_default = tls\n"
                                                 "[tls]\nMaxProtocol = TLSv1.2\nCipherString = aNULL\n");
    Install("");
    for (const bool withKey : {false, true}) {
        SCOPED_TRACE(withKey ? "a key" : "no key");
        app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.1.0.3", server.Url("/v.xml")));
        if (withKey) WithPublicKey(test::signed_fixture::PublicKeyA);

        auto velmora = StartVelmora({{"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"QT_QPA_PLATFORM", std::nullopt},
                                     {"OPENSSL_CONF", opensslConfig}});

        EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
        EXPECT_EQ(ProgramErrors(), "Velmora: no ciphers available.\n");
    }
    EXPECT_TRUE(server.Requests().empty());
}

// Without the module an https address fails, saying which file is missing; nothing is sent.
TEST_F(EndToEnd, HttpsWithoutTheTlsModuleFailsNamingIt) {
    test::TLoopbackServer server;
    Install("");
    std::filesystem::remove(app.Folder() + "velmora_tls.so");
    app.Write("VelmoraConfig.xml",
              test::QuadernoConfig("1.2.0.0", "https://127.0.0.1:" + std::to_string(server.Port()) + "/v.xml"));

    auto velmora =
        StartVelmora({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}});

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "Velmora: Unable to load TLS support: " + app.Folder() + "velmora_tls.so is missing.\n");
    EXPECT_EQ(server.Connections(), 0u);
}

// The text in the set iconv calls charset; empty when iconv can't convert it.
std::string Encoded(const std::string& text, const char* charset) {
    const iconv_t converter = iconv_open(charset, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in = text;
    std::string out(text.size() * 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size();
    std::size_t toLeft = out.size();
    const std::size_t done = iconv(converter, &from, &fromLeft, &to, &toLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) return {};
    out.resize(out.size() - toLeft);
    return out;
}

// A descriptor in a set the program doesn't decode itself (EBCDIC, where not even the tags read
// as ASCII) is read through ICU, opened then, and the run ends silently.
TEST_F(EndToEnd, NothingNewerInARareCharacterSetOpensIcu) {
    const std::string descriptor = Encoded(test::QuadernoDescriptor("1.2.0.0"), "IBM037");
    ASSERT_FALSE(descriptor.empty());
    test::TLoopbackServer server;
    server.AnswerAll(test::Answer200(descriptor, "text/xml; charset=IBM037"));
    Install("");
    app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.2.0.0", server.Url("/v.xml")));

    auto velmora = StartVelmora(LoggingLibraries());

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "");
    EXPECT_NE(LibrariesLog(velmora->Pid()).find("libicuuc"), std::string::npos);
}

// A system whose ICU is of another version than the build's (99, a stand-in passing each call on
// to the build's ICU) in a folder of the loader's path where the build's is not: the program finds
// it as the newest, under its version's names, and a windows-1252 page reads as it should. Without
// a display the window's texts go to standard error.
TEST_F(EndToEnd, RareCharacterSetThroughTheSystemsIcuOfAnotherVersion) {
    test::TLoopbackServer server;
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0", "https://www.example.com/caf\xE9-\x80"),
                                     "text/xml; charset=windows-1252"));
    Install("");
    app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.1.0.3", server.Url("/v.xml")));
    TEnvironment environment = LoggingLibraries();
    environment["DISPLAY"] = std::nullopt;
    environment["LD_LIBRARY_PATH"] = std::filesystem::path(VELMORA_ICU_STAND_IN_99).parent_path().string();

    auto velmora = StartVelmora(environment);

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(),
              "Velmora: no display to show the window on. It reads:\nQuaderno - Velmora\nQuaderno\n"
              "Keeps your notes in order\nVersione in uso: 1.1.0.3\nExample Software\nwww.example.com\n"
              "Nuova versione: 1.2.0.0\nVisita https://www.example.com/caf\xC3\xA9-\xE2\x82\xAC\n");
    const std::string libraries = LibrariesLog(velmora->Pid());
    EXPECT_NE(libraries.find("calling init: " VELMORA_ICU_STAND_IN_99), std::string::npos) << libraries;
}

// A picture of the common formats is judged without the toolkit: the silent run loads no Qt, and
// a GIF one no picture library either.
TEST_F(EndToEnd, NothingNewerWithAGifPictureLoadsNoToolkit) {
    ServeDescriptor("1.2.0.0");
    Install("1.2.0.0", "app.gif");
    app.Write("app.gif", test::RedGif);

    auto velmora = StartVelmora(LoggingLibraries());

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    const std::string log = LibrariesLog(velmora->Pid());
    EXPECT_EQ(log.find("libQt6Gui"), std::string::npos) << log;
    for (const char* library : PictureLibraries) EXPECT_EQ(log.find(library), std::string::npos) << log;
    EXPECT_EQ(ProgramErrors(), "");
}

// Every other listed format, and TIFF as most writers make it, is judged by the program's own
// readers: the loader maps no Qt library, and no format library either (the bitmap entries hold
// no PNG picture). The loader's log names every library the run mapped, one later unloaded too.
TEST_F(EndToEnd, NothingNewerWithAPictureOfEachOwnFormatLoadsNoToolkit) {
    const std::string xpm = "/* XPM */\nstatic char *a[] = {\n\"2 1 2 1\",\n\"r c red\",\n\". c None\",\n\"r.\"\n};\n";
    const struct {
        std::string name;
        std::string bytes;
    } cases[] = {
        {"app.bmp", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/info8.bmp")},
        {"app.BMP", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/rle4.bmp")},
        {"app.ico", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/dib32.ico")},
        {"app.cur", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/cursor32.cur")},
        {"app.xpm", xpm},
        {"app.ppm", std::string("P6\n1 1\n255\n\xff\0\0", 14)},
        {"app.pbm", "P1\n2 1\n1 0\n"},
        {"app.pgm", "P2 1 1 15 7\n"},
        {"app.icns", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/is32_and_s8mk.icns")},
        {"app.tif", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/rgb8_lzw_strips.tif")},
        {"app.tiff", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/grey8_packbits.tif")},
    };
    ServeDescriptor("1.2.0.0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        std::filesystem::remove(app.Folder() + "velmora");
        Install("1.2.0.0", c.name);
        app.Write(c.name, c.bytes);

        auto velmora = StartVelmora(LoggingLibraries());

        EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
        const std::string log = LibrariesLog(velmora->Pid());
        ASSERT_NE(log.find("calling init: "), std::string::npos) << "no loader log";
        EXPECT_EQ(log.find("libQt6"), std::string::npos) << log;
        EXPECT_EQ(log.find("velmora_toolkit.so"), std::string::npos) << log;
        for (const char* library : PictureLibraries) EXPECT_EQ(log.find(library), std::string::npos) << log;
        EXPECT_FALSE(xvfb->Connected(velmora->Pid()));
        EXPECT_EQ(ProgramErrors(), "");
    }
}

// A picture named without an extension whose content bears no format's mark (an icon file) is
// left to the toolkit, from the module beside the program, and the run still ends silently.
TEST_F(EndToEnd, NothingNewerWithAPictureOfUnknownContentLoadsTheToolkitFromBesideTheProgram) {
    ServeDescriptor("1.2.0.0");
    Install("1.2.0.0", "appicon");
    app.Write("appicon", test::ReadWholeFile(VELMORA_PICTURE_FIXTURES "/dib32.ico"));

    auto velmora = StartVelmora(LoggingLibraries());

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    const std::string log = LibrariesLog(velmora->Pid());
    EXPECT_NE(log.find(app.Folder() + "velmora_toolkit.so"), std::string::npos) << log;
    EXPECT_NE(log.find("libQt6Gui"), std::string::npos) << log;
    EXPECT_FALSE(xvfb->Connected(velmora->Pid())) << "a picture needs no display";
    EXPECT_EQ(ProgramErrors(), "");
}

TEST_F(EndToEnd, NewerVersionMapsTheWindowAndChiudiEndsWithZero) {
    std::string window;
    auto velmora = StartShowingTheWindow(OnDisplay(), window);
    ASSERT_FALSE(window.empty());

    const std::vector<std::string> geometry = test::Lines(Xdotool({"getwindowgeometry", "--shell", window}));
    EXPECT_EQ(geometry,
              (std::vector<std::string>{"WINDOW=" + window, "X=325", "Y=234", "WIDTH=374", "HEIGHT=299", "SCREEN=0"}));
    EXPECT_FALSE(velmora->Wait(500ms).has_value()) << "the window must stay until it is closed";
    EXPECT_TRUE(xvfb->Connected(velmora->Pid()));  // the display log sees a program that shows something

    // The middle of "Chiudi": 280 + 75 / 2, 248 + 25 / 2.
    Xdotool({"mousemove", "--window", window, "317", "260", "click", "1"});

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(test::ReadWholeFile(work.Folder() + "velmora.out"), "");
    EXPECT_EQ(ProgramErrors(), "");
}

TEST_F(EndToEnd, MissingConfigurationShowsTheReportAndReturnOrEscapeEndWithZero) {
    Install("");
    for (const char* key : {"Return", "Escape"}) {
        SCOPED_TRACE(key);
        auto velmora = StartVelmora(OnDisplay());
        const std::string box = WaitForWindow("^Velmora$");
        ASSERT_FALSE(box.empty());
        EXPECT_EQ(VisibleWindows(".").size(), 1U) << "only the report is on screen";

        Xdotool({"windowfocus", "--sync", box, "key", key});

        std::optional<int> exitCode;
        const auto deadline = std::chrono::steady_clock::now() + ExitTimeout;
        while (!(exitCode = velmora->Wait(50ms)) && std::chrono::steady_clock::now() < deadline) {
            const std::vector<std::string> windows = VisibleWindows(".");
            ASSERT_TRUE(windows.empty() || windows == std::vector<std::string>{box}) << "the main window was mapped";
        }
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(ProgramErrors(), "") << "the report says it all";
    }
}

// The toolkit may still fail to start after the display answered; the program must not abort.
TEST_F(EndToEnd, ToolkitThatFailsToStartEndsWithZeroSayingWhy) {
    ServeDescriptor("1.2.0.0");
    Install("1.1.0.3");

    auto velmora = StartVelmora({{"QT_QPA_PLATFORM", "nosuchplatform"}, {"DISPLAY", std::nullopt}});

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_NE(ProgramErrors().find("Could not find the Qt platform plugin \"nosuchplatform\""), std::string::npos)
        << ProgramErrors();
}

TEST_F(EndToEnd, WithoutDisplayNothingNewerEndsWithZeroSilently) {
    ServeDescriptor("1.1.0.3");
    Install("1.1.0.3");

    auto velmora =
        StartVelmora({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}});

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(test::ReadWholeFile(work.Folder() + "velmora.out"), "");
    EXPECT_EQ(ProgramErrors(), "");
}

// AppLanguage auto follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext does, installed or
// not; the listing without a display carries the chosen row's prefixes.
TEST_F(EndToEnd, WithoutDisplayAutoListsTheWindowInTheLanguageTheLocaleVariablesName) {
    ServeDescriptor("1.2.0.0");
    Install("1.1.0.3");
    std::string config = test::ReadWholeFile(app.Folder() + "VelmoraConfig.xml");
    config.insert(config.find("</VelmoraConfig>"), "<AppLanguage>auto</AppLanguage>\r\n");
    app.Write("VelmoraConfig.xml", config);
    struct TCase {
        std::optional<std::string> language, lcAll, lcMessages, lang;
        const char* versionLine;
    };
    const TCase cases[] = {
        {"xx:uk:ru", std::nullopt, std::nullopt, "de_DE.UTF-8", "Встановлена версія: 1.1.0.3"},
        {std::nullopt, std::nullopt, "pt_BR.UTF-8", "de_DE.UTF-8", "Versão instalada: 1.1.0.3"},
        {"uk", "C.UTF-8", "pt_BR", "de_DE", "Installed version: 1.1.0.3"},
        {std::nullopt, std::nullopt, std::nullopt, "de_AT.ISO-8859-15@euro", "Installierte Version: 1.1.0.3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.versionLine);
        auto velmora = StartVelmora({{"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"QT_QPA_PLATFORM", std::nullopt},
                                     {"LANGUAGE", c.language},
                                     {"LC_ALL", c.lcAll},
                                     {"LC_MESSAGES", c.lcMessages},
                                     {"LANG", c.lang}});
        EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
        const std::vector<std::string> lines = test::Lines(ProgramErrors());
        ASSERT_GE(lines.size(), 5U);
        EXPECT_EQ(lines[0], "Velmora: no display to show the window on. It reads:");
        EXPECT_EQ(lines[4], c.versionLine);
    }
}

// Nobody reads the terminal any more (a closed pipe): what the program would say there is lost,
// and it still ends with 0.
TEST_F(EndToEnd, WithoutDisplayAndWithStandardErrorAClosedPipeEndsWithZero) {
    ServeDescriptor("1.2.0.0");
    for (const char* localVersion : {"1.1.0.3", ""}) {
        SCOPED_TRACE(*localVersion == '\0' ? "no configuration" : "newer version");
        std::filesystem::remove(app.Folder() + "velmora");
        std::filesystem::remove(app.Folder() + "VelmoraConfig.xml");
        Install(localVersion);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        close(pipeEnds[0]);

        TChildProcess velmora(
            {"sh", "-c", "exec \"$0\" 2>&" + std::to_string(pipeEnds[1]), app.Folder() + "velmora"},
            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}},
            work.Folder() + "velmora.out", work.Folder() + "velmora.err");
        close(pipeEnds[1]);

        EXPECT_EQ(velmora.Wait(ExitTimeout), 0);
    }
}

}  // namespace
}  // namespace velmora

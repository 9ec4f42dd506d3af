// The install step and the Debian package: the folder they lay out, and that its program runs.
#include "platform/getvers.h"

#include "loopback_server.h"
#include "temp_folder.h"
#include "update_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::TLoopbackServer;
using test::TTempFolder;

// The build passes in this version and the two folders below, so the tests compare with what was
// configured and work on that build tree.
const std::string ProjectVersion = VELMORA_TEST_PROJECT_VERSION;
const fs::path SourceDir = VELMORA_TEST_SOURCE_DIR;
const std::string BuildDir = VELMORA_TEST_BUILD_DIR;

struct TRun {
    std::string output;
    int exitCode;
};

// Runs a shell command with its standard error joined to its output.
TRun RunCommand(const std::string& command) {
    // The redirection is added at the end of the text, so it covers just the last command of a
    // list or pipeline; callers here pass a single command.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
    int status = pclose(pipe.release());
    // The exit status has a meaning only after a normal exit. A shell ended by a signal gives -1,
    // which matches no code expected here.
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Single quotes keep spaces and shell characters literal. The path must hold no single quote of
// its own, as that would end the quoting.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Direct children only, by name; as a set, the result does not depend on the order in which the
// folder lists them.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Every file and folder below folder, as paths relative to it.
std::set<std::string> Tree(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

const std::set<std::string> programFiles{"velmora",
                                         "velmora_toolkit.so",
                                         "velmora_toolkit.so.debug",
                                         "velmora_tls.so",
                                         "velmora_tls.so.debug",
                                         "velmora_signature.so",
                                         "velmora_signature.so.debug",
                                         "velmora-sign",
                                         "VelmoraConfig.xml",
                                         "Velmora-README.txt"};
// The install's folder also has its own Qt runtime.
const std::set<std::string> installedFiles = [] {
    // Within one file, globals are set up in order of definition, so programFiles must stay above
    // this.
    std::set<std::string> files = programFiles;
    files.insert("velmora-runtime");
    return files;
}();

// The laid-out folder: the program carrying this build's version, its toolkit module with the
// module's debug file, the sample and the README.
void ExpectReadyFolder(const fs::path& folder, const std::set<std::string>& entries) {
    EXPECT_EQ(Entries(folder), entries);
    // Packing and unpacking must keep the execute bit, or the folder would look complete and its
    // program not start.
    EXPECT_NE(fs::status(folder / "velmora").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(ReadWholeFile(folder / "VelmoraConfig.xml"), ReadWholeFile(SourceDir / "packaging/VelmoraConfig.xml"));
    // The Linux README, in Linux line ends, naming this folder's files.
    const std::string readme = ReadWholeFile(folder / "Velmora-README.txt");
    EXPECT_EQ(readme, ReadWholeFile(fs::path(BuildDir) / "Velmora-README.txt"));
    EXPECT_NE(readme.find("\n  velmora_toolkit.so "), std::string::npos);
    EXPECT_EQ(readme.find(".exe"), std::string::npos);
    EXPECT_EQ(readme.find('\r'), std::string::npos);
    EXPECT_EQ(readme.find('@'), std::string::npos) << "a part left out";
    std::string program = (folder / "velmora").string();
    EXPECT_EQ(GetVersion(program), ProjectVersion);
    // The maker's tool runs from the folder too.
    TRun tool = RunCommand(Quoted(folder / "velmora-sign") + " pubkey /dev/null");
    // /dev/null is readable but empty, so the tool has to start, read it and refuse it. Code 1
    // with the tool's own message proves it ran; a program the shell or loader cannot start gives
    // 127 or another message.
    EXPECT_EQ(tool.exitCode, 1);
    EXPECT_TRUE(tool.output.starts_with("velmora-sign: \"/dev/null\" is not an unencrypted PKCS#8")) << tool.output;
}

// Runs the folder's program against a loopback descriptor that offers nothing newer: it must
// check and end on its own, silently, with exit code 0. Without a display any failure is printed.
void ExpectProgramRuns(const fs::path& folder) {
    TLoopbackServer server;
    const std::string body = "<AppVersAvailable>2.0.0.0</AppVersAvailable><AppWebPage>http://x/</AppWebPage>";
    server.AnswerAll(test::Answer200(body, "text/xml"));
    std::string config =
        "<AppIcon></AppIcon><AppVersLocal>2.0.0.0</AppVersLocal><AppName>MyApp</AppName>"
        "<AppUrlChk>" +
        server.Url("/myapp/version.xml") + "</AppUrlChk>";
    std::ofstream(folder / "VelmoraConfig.xml", std::ios::binary | std::ios::trunc) << config;

    TRun run =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 " + Quoted(folder / "velmora"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("HEAD /myapp/version.xml HTTP/1.1\r\n")) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("GET /myapp/version.xml HTTP/1.1\r\n")) << requests[1];
}

// "GLIBC" or "GLIBCXX" for such a symbol version with its dotted numbers ("GLIBC_2.35"), else empty.
std::string SymbolVersionFamily(const std::string& version) {
    // "GLIBCXX_3.4.30" does not begin with "GLIBC_", so the shorter name, tried first, cannot
    // claim it.
    for (const std::string family : {"GLIBC", "GLIBCXX"}) {
        // The start is held to the string's length, because substr throws when it begins past the
        // end. "GLIBC_2.35" leaves "2.35"; "GLIBC_PRIVATE" leaves letters and so belongs to no
        // family.
        const std::string numbers = version.substr(std::min(version.size(), family.size() + 1));
        if (version.rfind(family + "_", 0) == 0 && !numbers.empty() &&
            numbers.find_first_not_of("0123456789.") == std::string::npos)
            return family;
    }
    return {};
}

// A symbol version's numbers ("GLIBC_2.2.5" is 2, 2, 5), to compare: GLIBC_2.100 is newer than GLIBC_2.99.
std::vector<int> VersionNumbers(const std::string& version) {
    // Call this just for text that SymbolVersionFamily accepts, since stoi throws on a part that
    // is no number. Vectors compare element by element: 2, 100 is above 2, 99, and 3, 4 is below
    // 3, 4, 30.
    std::vector<int> numbers;
    std::istringstream parts(version.substr(version.find('_') + 1));
    for (std::string part; std::getline(parts, part, '.');) numbers.push_back(std::stoi(part));
    return numbers;
}

// The floor the install wrote to velmora-runtime/floor.txt ("GLIBC_2.35", "GLIBCXX_3.4.30", one a
// line) is what the READMEs state, and no ELF file of the folder (but the debug files, which are
// never loaded) needs a newer GLIBC_ or GLIBCXX_ symbol version than it.
void ExpectFolderWithinItsFloor(const fs::path& folder) {
    const std::string floorText = ReadWholeFile(folder / "velmora-runtime/floor.txt");
    std::istringstream floorLines(floorText);
    std::string glibcFloor, glibcxxFloor, rest;
    std::getline(floorLines, glibcFloor);
    std::getline(floorLines, glibcxxFloor);
    std::getline(floorLines, rest, '\0');
    ASSERT_TRUE(SymbolVersionFamily(glibcFloor) == "GLIBC" && SymbolVersionFamily(glibcxxFloor) == "GLIBCXX" &&
                rest.empty() && floorText.back() == '\n')
        << floorText;
    const std::map<std::string, std::string> floorOf{{"GLIBC", glibcFloor}, {"GLIBCXX", glibcxxFloor}};
    const std::string stated = floorOf.at("GLIBC") + " and " + floorOf.at("GLIBCXX");
    for (const fs::path& readme : {SourceDir / "README.md", folder / "Velmora-README.txt"}) {
        const std::string text = ReadWholeFile(readme);
        EXPECT_NE(text.find(stated), std::string::npos) << readme << " must state the measured floor, " << stated;
    }

    std::set<std::string> read;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".debug") continue;
        char magic[4] = {};
        std::ifstream(entry.path(), std::ios::binary).read(magic, sizeof magic);
        if (std::string(magic, sizeof magic) !=
            "\x7f"
            "ELF")
            continue;
        read.insert(fs::relative(entry.path(), folder).string());
        const TRun versions = RunCommand("readelf --version-info --wide " + Quoted(entry.path()));
        ASSERT_EQ(versions.exitCode, 0) << versions.output;
        // What the file needs, not what it defines.
        const auto needsAt = versions.output.find("Version needs section");
        if (needsAt == std::string::npos) continue;
        const std::string needs = versions.output.substr(needsAt);
        std::istringstream words(needs);
        for (std::string word, version; words >> word;) {
            if (word != "Name:" || !(words >> version)) continue;
            const std::string family = SymbolVersionFamily(version);
            if (family.empty()) continue;
            const std::string& limit = floorOf.at(family);
            EXPECT_LE(VersionNumbers(version), VersionNumbers(limit))
                << entry.path() << " needs " << version << ", newer than the floor stated, " << limit;
        }
    }
    for (const char* file : {"velmora", "velmora_toolkit.so", "velmora-runtime/lib/libQt6Core.so.6",
                             "velmora-runtime/plugins/platforms/libqxcb.so", "velmora-runtime/fallback/libOpenGL.so.0"})
        EXPECT_EQ(read.count(file), 1u) << file << " was not read as an ELF file";
}

TEST(Packaging, InstallLaysOutAReadyFolder) {
    TTempFolder prefix;
    TRun install = RunCommand(std::string(VELMORA_TEST_CMAKE) + " --install " + Quoted(BuildDir) + " --prefix " +
                              Quoted(prefix.Path()));
    ASSERT_EQ(install.exitCode, 0) << install.output;
    // The content check comes first because the run at the end replaces the configuration file.
    ExpectReadyFolder(prefix.Path(), installedFiles);
    ExpectFolderWithinItsFloor(prefix.Path());
    ExpectProgramRuns(prefix.Path());
}

// The archive holds one folder named for the version, the same as the install lays out.
TEST(Packaging, ArchiveHoldsTheInstalledFolder) {
    TTempFolder work;
    TRun pack = RunCommand(std::string(VELMORA_TEST_CPACK) + " -G TGZ --config " +
                           Quoted(fs::path(BuildDir) / "CPackConfig.cmake") + " -B " + Quoted(work.Path()));
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    const std::string name = "velmora-" + ProjectVersion + "-linux-x86_64";
    const fs::path archive = work.Path() / (name + ".tar.gz");
    ASSERT_TRUE(fs::exists(archive)) << pack.output;
    const fs::path unpacked = work.Path() / "unpacked";
    fs::create_directory(unpacked);
    ASSERT_EQ(RunCommand("tar -xzf " + Quoted(archive) + " -C " + Quoted(unpacked)).exitCode, 0);
    ASSERT_EQ(Entries(unpacked), std::set<std::string>{name});

    TTempFolder prefix;
    ASSERT_EQ(RunCommand(std::string(VELMORA_TEST_CMAKE) + " --install " + Quoted(BuildDir) + " --prefix " +
                         Quoted(prefix.Path()))
                  .exitCode,
              0);
    EXPECT_EQ(Tree(unpacked / name), Tree(prefix.Path()));
    ExpectReadyFolder(unpacked / name, installedFiles);
    ExpectProgramRuns(unpacked / name);
}

TEST(Packaging, DebianPackageInstallsTheFolderUnderOpt) {
    TTempFolder work;
    TRun pack = RunCommand(std::string(VELMORA_TEST_CPACK) + " -G DEB --config " +
                           Quoted(fs::path(BuildDir) / "CPackConfig.cmake") + " -B " + Quoted(work.Path()));
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    std::string architecture = RunCommand("dpkg --print-architecture").output;
    architecture.erase(architecture.find_last_not_of('\n') + 1);
    const fs::path deb = work.Path() / ("velmora_" + ProjectVersion + "_" + architecture + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << pack.output;

    TRun contents = RunCommand("dpkg -c " + Quoted(deb));
    ASSERT_EQ(contents.exitCode, 0) << contents.output;
    for (const char* file : {" ./opt/velmora/velmora\n", " ./opt/velmora/velmora-sign\n",
                             " ./opt/velmora/VelmoraConfig.xml\n", " ./opt/velmora/Velmora-README.txt\n"})
        EXPECT_NE(contents.output.find(file), std::string::npos) << file << " in\n" << contents.output;
    EXPECT_EQ(RunCommand("dpkg-deb -f " + Quoted(deb) + " Version").output, ProjectVersion + "\n");
    std::string depends = RunCommand("dpkg-deb -f " + Quoted(deb) + " Depends").output;
    for (const char* package : {"libqt6widgets6", "libssl3", "qt6-image-formats-plugins"})
        EXPECT_NE(depends.find(package), std::string::npos) << depends;
    EXPECT_EQ(RunCommand("dpkg-deb -f " + Quoted(deb) + " Recommends").output,
              "ca-certificates, xdg-utils, qt6-wayland\n");

    // No file of the package names the libraries the program opens by name at run time: the
    // package of each must come with it all the same, through the dependencies or theirs.
    std::string dependencies;
    std::istringstream alternatives(depends);
    for (std::string alternative; std::getline(alternatives, alternative, ',');) {
        std::istringstream words(alternative);
        std::string package;
        words >> package;
        dependencies += " " + package;
    }
    const TRun closure = RunCommand("apt-cache depends --recurse --important" + dependencies);
    ASSERT_EQ(closure.exitCode, 0) << closure.output;
    std::set<std::string> brought;
    std::istringstream closureLines(closure.output);
    for (std::string line; std::getline(closureLines, line);) {
        if (!line.empty() && line.front() != ' ') brought.insert(line);
    }
    std::istringstream opened(VELMORA_TEST_OPENED_LIBRARIES);
    for (std::string library; opened >> library;) {
        const TRun owners = RunCommand("dpkg-query -S '*/" + library + "'");
        ASSERT_EQ(owners.exitCode, 0) << owners.output;
        std::istringstream ownerLines(owners.output);
        for (std::string line; std::getline(ownerLines, line);) {
            const std::string owner = line.substr(0, line.find_first_of(":,"));
            EXPECT_TRUE(brought.contains(owner))
                << library << " is in " << owner << ", which " << depends << " does not bring";
        }
    }

    const fs::path root = work.Path() / "root";
    ASSERT_EQ(RunCommand("dpkg-deb -x " + Quoted(deb) + " " + Quoted(root)).exitCode, 0);
    ExpectReadyFolder(root / "opt/velmora", programFiles);
    ExpectProgramRuns(root / "opt/velmora");
}

}  // namespace
}  // namespace velmora

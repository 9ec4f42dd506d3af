// The version information this build stores in every executable that links platform.
#include "platform/executable_path.h"
#include "platform/getvers.h"
#include "platform/version_info_reader.h"

#include "failure_of.h"
#include "temp_folder.h"
#include "toolkit/maker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace velmora {
namespace {

using test::TTempFolder;

// Handed in by the build, so the expected values follow the project's version without an edit
// here.
const std::string ProjectVersion = VELMORA_TEST_PROJECT_VERSION;

#ifndef _WIN32
// Standard output of a shell command, with its exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    // The pointer closes the pipe if appending to the output throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
    // Releasing first leaves a single pclose, whose result is needed: it is the wait status, 0
    // only if the command exited with 0.
    int status = pclose(pipe.release());
    return {output, status};
}
#endif

TEST(OwnVersion, EmptyPathBecomesTheRunningExecutable) {
    std::string path;
    EXPECT_EQ(GetVersion(path), ProjectVersion);
    EXPECT_EQ(path, ExecutablePath());
    // The path is filled in by now, so this call looks the program up by name and must agree with
    // the first.
    EXPECT_EQ("Velmora (" + GetVersion(path) + ")", "Velmora (" + ProjectVersion + ")");
}

TEST(OwnVersion, HoldsTheBuildsInformation) {
    TVersionQuad fileVersion{};
    // The version text becomes the four numbers of the expected file version; if it cannot, there
    // is nothing to compare with and the test stops.
    ASSERT_TRUE(ExtractVersionQuad(ProjectVersion, fileVersion));
    // The translation's two numbers, 0410 and 04E4, joined make the name of the string table.
    TVersionInfo expected{fileVersion,
                          {0, 0, 0, 0},
                          {{0x0410, 0x04E4}},
                          {{"041004E4",
                            {std::string("CompanyName=") + MakerName, "ProductName=Velmora",
                             "ProductVersion=", "Comments=", "FileDescription=", "FileVersion=" + ProjectVersion,
                             "InternalName=", "LegalCopyright=", "LegalTrademarks=", "OriginalFilename="}}}};
    EXPECT_EQ(ReadVersionInfo(ExecutablePath()), expected);
}

#ifndef _WIN32
// The ELF section; own_version_win_test.cpp reads the Windows resource.
TEST(OwnVersion, FileOnDiskCarriesTheSameInformation) {
    TTempFolder folder;
    std::filesystem::path copy = folder.Path() / "copy";
    // The copy is not the running program, so its information has to come from the file.
    std::filesystem::copy_file(ExecutablePath(), copy);
    EXPECT_EQ(ReadVersionInfo(copy.string()), ReadVersionInfo(ExecutablePath()));
    std::string copyPath = copy.string();
    EXPECT_EQ(GetVersion(copyPath), ProjectVersion);

    std::filesystem::path link = folder.Path() / "link";
    std::filesystem::create_symlink(ExecutablePath(), link);
    std::string linkPath = link.string();
    EXPECT_EQ(GetVersion(linkPath), ProjectVersion);
    // The link's own path must come back, not the target it leads to.
    EXPECT_EQ(linkPath, link.string());
}

TEST(OwnVersion, ExecutableWithTheSectionRemovedHasNoVersion) {
    TTempFolder folder;
    std::string stripped = (folder.Path() / "stripped").string();
    // objcopy writes a second file and leaves the running program as it is; its errors join the
    // output, to be shown if it fails.
    auto [output, status] =
        RunCommand("objcopy --remove-section=.velmora_version '" + ExecutablePath() + "' '" + stripped + "' 2>&1");
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(test::FailureOf([&] { GetVersion(stripped); }), "\"" + stripped + "\" has no version information");
}

TEST(OwnVersion, ReadelfShowsTheSection) {
    auto [strings, status] = RunCommand("readelf -p .velmora_version '" + ExecutablePath() + "' 2>&1");
    ASSERT_EQ(status, 0) << strings;
    // readelf prints each string after its offset in brackets, so the bracket before and the line
    // end after make the search match a whole record: "file-version 1.2" would not be found in
    // "file-version 1.2.3".
    for (const std::string& record :
         {std::string("velmora-version-info 1"), "file-version " + ProjectVersion, std::string("translation 0410 04E4"),
          std::string("string-table 041004E4"), "entry FileVersion=" + ProjectVersion})
        EXPECT_NE(strings.find("]  " + record + "\n"), std::string::npos) << record << " in\n" << strings;

    // The wide form keeps each section on one line, so the flags can be looked for in the same row
    // as the name.
    auto [sections, sectionsStatus] = RunCommand("readelf -W -S '" + ExecutablePath() + "'");
    ASSERT_EQ(sectionsStatus, 0);
    std::size_t line = sections.find(" .velmora_version ");
    ASSERT_NE(line, std::string::npos) << sections;
    // Allocated, so the running program reads it from memory.
    std::string row = sections.substr(line, sections.find('\n', line) - line);
    // Among readelf's section flags, A stands for allocated.
    EXPECT_NE(row.find(" A"), std::string::npos) << row;
}
#endif

}  // namespace
}  // namespace velmora

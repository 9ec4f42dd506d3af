// The version resource this build stores, as Windows itself reads it from the file.
#include "pe_fixture.h"
#include "platform/executable_path.h"
#include "platform/getvers.h"
#include "platform/version_info_reader.h"
#include "platform/wide_text.h"

#include "failure_of.h"
#include "temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace velmora {
namespace {

using test::TTempFolder;

const std::string ProjectVersion = VELMORA_TEST_PROJECT_VERSION;

// The file's version information as GetFileVersionInfoW reads it.
std::string SystemVersionInfo(const std::string& path) {
    // The wide functions take any file name, while the narrow ones would be bound to the ANSI code
    // page.
    std::wstring widePath = WideFromUtf8(path);
    DWORD ignored = 0;
    // A size of 0 means the file has no readable version resource; the function then returns an
    // empty string, which the caller asserts against.
    DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
    std::string bytes(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(widePath.c_str(), 0, size, bytes.data())) return {};
    return bytes;
}

std::string SystemText(std::string& info, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), name, &value, &length)) return "<none>";
    return Utf8FromWide(static_cast<const wchar_t*>(value));
}

TEST(OwnVersionResource, WindowsReadsTheBuildsInformation) {
    std::string info = SystemVersionInfo(ExecutablePath());
    ASSERT_FALSE(info.empty()) << GetLastError();

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    TVersionQuad fileVersion{};
    ASSERT_TRUE(ExtractVersionQuad(ProjectVersion, fileVersion));
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(fileVersion[0] << 16 | fileVersion[1]));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(fileVersion[2] << 16 | fileVersion[3]));
    EXPECT_EQ(fixed->dwProductVersionMS, 0u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // A translation is two 16-bit words, language then code page, so 4 bytes means exactly one is
    // stored.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0410);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 0x04E4);

    EXPECT_EQ(SystemText(info, L"\\StringFileInfo\\041004E4\\FileVersion"), ProjectVersion);
    EXPECT_EQ(SystemText(info, L"\\StringFileInfo\\041004E4\\ProductName"), "Velmora");
    EXPECT_EQ(SystemText(info, L"\\StringFileInfo\\041004E4\\Comments"), "");
}

// In a folder and under a name no ANSI code page holds whole.
TEST(OwnVersionResource, FileOnDiskCarriesTheSameInformation) {
    TTempFolder folder;
    std::string copyPath =
        folder.MakeFolder("Societ\u00E0 \u00D8 \u041F\u0440\u043E\u0433 \u65E5\u672C") + "copia \u00E8.exe";
    // Both names are UTF-8. A path built straight from such a string on Windows would be decoded
    // by the ANSI code page and name another file, so SystemPath converts them.
    std::filesystem::copy_file(SystemPath(ExecutablePath()), SystemPath(copyPath));
    EXPECT_EQ(ReadVersionInfo(copyPath), ReadVersionInfo(ExecutablePath()));
    EXPECT_EQ(GetVersion(copyPath), ProjectVersion);
}

// The copy is still a program but holds no version resource, and must fail with the same message
// as a plain text file.
TEST(OwnVersionResource, CopyWithoutResourcesHasNoVersion) {
    TTempFolder folder;
    std::string stripped = folder.Folder() + "stripped.exe";
    test::WriteProgramCopy(stripped, "");
    EXPECT_EQ(test::FailureOf([&] { GetVersion(stripped); }), "\"" + stripped + "\" has no version information");
}

}  // namespace
}  // namespace velmora

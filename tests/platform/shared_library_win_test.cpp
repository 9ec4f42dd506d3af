// System libraries taken from the system folder only, and the failures that name them.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winver.h>

#include <string>

#include "failure_of.h"
#include "platform/wide_text.h"

namespace velmora {
namespace {

std::string SystemFolder() {
    wchar_t folder[MAX_PATH];
    return Utf8FromWide(std::wstring(folder, GetSystemDirectoryW(folder, MAX_PATH)));
}

struct TVersionFunctions {
    TSharedLibrary library_{"version.dll"};
    VELMORA_LIBRARY_FUNCTION(GetFileVersionInfoSizeW)
};

TEST(SharedLibrary, LoadsFromTheSystemFolderAndFindsItsFunctions) {
    const TVersionFunctions& version = LibraryFunctions<TVersionFunctions>();
    EXPECT_EQ(&version, &LibraryFunctions<TVersionFunctions>());
    DWORD ignored = 0;
    EXPECT_EQ(version.GetFileVersionInfoSizeW(L"C:\\velmora-no-such-file.exe", &ignored), 0u);
    HMODULE loaded = GetModuleHandleW(L"version.dll");
    ASSERT_NE(loaded, nullptr);
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(loaded, path, MAX_PATH);
    const std::string system = SystemFolder() + "\\version.dll";
    EXPECT_EQ(CompareStringOrdinal(path, static_cast<int>(length), WideFromUtf8(system).c_str(), -1, TRUE), CSTR_EQUAL)
        << Utf8FromWide(std::wstring(path, length));
}

TEST(SharedLibrary, AFailureNamesTheLibraryAndWhatIsMissing) {
    EXPECT_EQ(test::FailureOf([] { TSharedLibrary library("velmora-no-such.dll"); }),
              "Unable to load velmora-no-such.dll: " + SystemFolder() + "\\velmora-no-such.dll is missing");
    const TSharedLibrary version("version.dll");
    EXPECT_EQ(test::FailureOf([&] { version.Function<void (*)()>("VelmoraNoSuchFunction"); }),
              "Unable to load version.dll: " + SystemFolder() + "\\version.dll has no VelmoraNoSuchFunction");
}

// A library of that name beside the program is not the system's, and is never taken for it.
TEST(SharedLibrary, NeverTakesALibraryFromTheProgramsFolder) {
    wchar_t program[MAX_PATH];
    std::wstring folder(program, GetModuleFileNameW(nullptr, program, MAX_PATH));
    folder.resize(folder.find_last_of(L"\\/") + 1);
    EXPECT_NE(LoadLibraryW((folder + L"platform_tests.exe").c_str()), nullptr);
    ASSERT_TRUE(CopyFileW((folder + L"platform_tests.exe").c_str(), (folder + L"velmora-beside.dll").c_str(), FALSE));
    EXPECT_FALSE(TSharedLibrary::TryOpen("velmora-beside.dll"));
    DeleteFileW((folder + L"velmora-beside.dll").c_str());
}

}  // namespace
}  // namespace velmora

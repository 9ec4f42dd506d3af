// The ZIP's velmora.exe as the signing option signs it (made by the packaging test
// Win32Zip.SignedWithTheMakersCertificateVerifiesAgainstItsCa): its version resource still reads,
// by the system's reader and by the program itself for its footer, and it runs as unsigned.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "program_process_win.h"
#include "temp_folder.h"

namespace velmora {
namespace {

const std::filesystem::path SignedProgram = SIGNED_FOLDER "/velmora.exe";

TEST(SignedProgram, CarriesItsSignatureAndItsVersionResource) {
    const std::string bytes = test::ReadWholeFile(SignedProgram);
    ASSERT_GT(bytes.size(), 0x200u);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes.data() + dos->e_lfanew);
    EXPECT_NE(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_SECURITY].Size, 0u);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(SignedProgram.c_str(), &ignored);
    ASSERT_NE(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(SignedProgram.c_str(), 0, size, info.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\041004E4\\FileVersion", &value, &length));
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"1.0.0.10");
}

TEST(SignedProgram, ShowsItsOwnVersionAndEndsWithChiudi) {
    const test::TTempFolder folder;
    std::filesystem::copy_file(SignedProgram, folder.Path() / "velmora.exe");
    test::TLoopbackServer server;
    server.AnswerAll(test::Descriptor("1.2.0.0"));
    folder.Write("VelmoraConfig.xml", test::Config(server.Url("/v.xml")));
    const test::TProcess run(folder.Path() / "velmora.exe", L"", folder.Path());
    HWND window = run.Window(L"Quaderno - Velmora");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(test::ChildWithText(window, L"Velmora (1.0.0.10)"), nullptr);
    HWND chiudi = test::ChildWithText(window, L"Chiudi");
    ASSERT_NE(chiudi, nullptr);
    PostMessageW(chiudi, BM_CLICK, 0, 0);
    EXPECT_EQ(run.ExitCode(), 0u);
}

}  // namespace
}  // namespace velmora

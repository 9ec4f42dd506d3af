/*
 * Checks that a file's bytes become lines at CR, LF or CR LF, and that the lines join again with
 * CR LF after each one. The fixture gives a test its own folder, writes the bytes there and hands
 * the path to LoadFromFile; Lines and Text then show the result. Other tests cover tag values read
 * from the joined text, the wording of a failed open, and folder names outside ASCII.
 */
#include "core/line_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "failure_of.h"
#include "core/file_path.h"
#include "core/tagged_text.h"
#include "temp_folder.h"

namespace velmora {
namespace {

class LineListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps two tests of this fixture out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-lines-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the path in UTF-8. The file name is fixed, so a second call in one test replaces the
    // first file.
    std::string Write(const std::string& bytes) {
        const std::filesystem::path path = dir_ / "VelmoraConfig.xml";
        // Binary mode keeps Windows from turning LF into CR LF, which would spoil the line-end
        // cases. The temporary stream closes at the end of the statement, so the bytes are on file
        // before the load.
        std::ofstream(path, std::ios::binary) << bytes;
        return Utf8Path(path);
    }

    std::filesystem::path dir_;
};

TEST_F(LineListTest, SplitsAtEveryLineEndAndJoinsWithCrLf) {
    struct TCase {
        std::string bytes;
        std::vector<std::string> lines;
        std::string text;
    };
    // A final line end adds no empty line, and a missing one is supplied in the text. In a CR CR
    // LF b the first CR ends a line and CR LF ends an empty one. A byte-order mark stays in the
    // first line, and a NUL is an ordinary character.
    const TCase cases[] = {
        {"", {}, ""},
        {"a", {"a"}, "a\r\n"},
        {"a\r\n", {"a"}, "a\r\n"},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd\r\n"},
        {"a\n\nb\n", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"\xEF\xBB\xBF<AppName>X</AppName>",
         {"\xEF\xBB\xBF<AppName>X</AppName>"},
         "\xEF\xBB\xBF<AppName>X</AppName>\r\n"},
        {std::string("a\0b", 3), {std::string("a\0b", 3)}, std::string("a\0b\r\n", 5)},
    };
    for (const auto& c : cases) {
        TLineList list;
        list.LoadFromFile(Write(c.bytes));
        EXPECT_EQ(list.Lines(), c.lines);
        EXPECT_EQ(list.Text(), c.text);
    }
}

TEST_F(LineListTest, ValueSpanningLinesComesBackWithCrLf) {
    TLineList list;
    list.LoadFromFile(Write("<AppDesc>one\ntwo\rthree</AppDesc>\n"));
    EXPECT_EQ(GetValueFromTag("AppDesc", list.Text()), "one\r\ntwo\r\nthree");
}

TEST_F(LineListTest, MissingFileOrFolderFailsWithItsFullPath) {
    const std::string missing = Utf8Path(dir_ / "VelmoraConfig.xml");
    // The folder itself is tried too, as Linux lets one be opened for reading.
    for (const std::string& path : {missing, Utf8Path(dir_)}) {
        TLineList list;
        EXPECT_EQ(test::FailureOf([&] { list.LoadFromFile(path); }), "Unable to open file \"" + path + "\"") << path;
    }
}

// Folder names in any language, as a per-user install under C:\Users\<name> has them: on Windows
// none of these reaches the file through the ANSI code page.
TEST(LineListNames, FileInAFolderNamedInAnyLanguageIsReadAndAMissingOneNamedInTheFailure) {
    const test::TTempFolder root;
    for (const std::string name :
         {"Societ\u00E0 & C", "\u00D8ster \u0436\u0443\u0440\u043D\u0430\u043B", "\u65E5\u672C\u8A9E \u30E1\u30E2"}) {
        const std::string folder = root.MakeFolder(name);
        TLineList list;
        const std::string missing = folder + "VelmoraConfig.xml";
        // Must come before the write below, which creates the file whose absence is tested here.
        EXPECT_EQ(test::FailureOf([&] { list.LoadFromFile(missing); }), "Unable to open file \"" + missing + "\"");
        list.LoadFromFile(root.Write(name + "/VelmoraConfig.xml", "<AppName>" + name + "</AppName>\n"));
        EXPECT_EQ(list.Lines(), std::vector<std::string>{"<AppName>" + name + "</AppName>"}) << name;
    }
}

}  // namespace
}  // namespace velmora

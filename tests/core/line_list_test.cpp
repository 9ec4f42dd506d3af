#include "core/line_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "failure_of.h"
#include "core/tagged_text.h"

namespace velmora {
namespace {

class LineListTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-lines-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& bytes) {
        const auto path = (dir_ / "VelmoraConfig.xml").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(LineListTest, SplitsAtEveryLineEndAndJoinsWithCrLf) {
    struct TCase {
        std::string bytes;
        std::vector<std::string> lines;
        std::string text;
    };
    const TCase cases[] = {
        {"", {}, ""},
        {"a", {"a"}, "a\r\n"},
        {"a\r\n", {"a"}, "a\r\n"},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd\r\n"},
        {"a\n\nb\n", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"\xEF\xBB\xBF<AppName>X</AppName>", {"\xEF\xBB\xBF<AppName>X</AppName>"},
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
    const std::string missing = (dir_ / "VelmoraConfig.xml").string();
    for (const std::string& path : {missing, dir_.string()}) {
        TLineList list;
        EXPECT_EQ(test::FailureOf([&] { list.LoadFromFile(path); }), "Unable to open file \"" + path + "\"") << path;
    }
}

}  // namespace
}  // namespace velmora

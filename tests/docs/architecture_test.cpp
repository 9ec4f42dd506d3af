// docs/ARCHITECTURE.md stays true: every path it names in backticks is in the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "temp_folder.h"

namespace velmora {
namespace {

TEST(Architecture, EveryPathItNamesExists) {
    const std::filesystem::path source = VELMORA_SOURCE_DIR;
    const std::string text = test::ReadWholeFile(source / "docs/ARCHITECTURE.md");
    ASSERT_FALSE(text.empty()) << "docs/ARCHITECTURE.md can't be read";
    // A path is a backticked name of path characters with a '/' in it; patterns such as
    // `include/<target>/` and quoted messages are none.
    const std::regex path("`([A-Za-z0-9_.-]*/[A-Za-z0-9_./-]*)`");
    bool anyNamed = false;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), path); match != std::sregex_iterator(); ++match) {
        anyNamed = true;
        EXPECT_TRUE(std::filesystem::exists(source / (*match)[1].str())) << (*match)[1].str();
    }
    EXPECT_TRUE(anyNamed) << "no path found in docs/ARCHITECTURE.md";
}

}  // namespace
}  // namespace velmora

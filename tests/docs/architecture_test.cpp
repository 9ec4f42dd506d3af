// docs/ARCHITECTURE.md stays true: every path it names in backticks is in the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"

namespace velmora {
namespace {

// The backticked names of path characters with a '/' in them; patterns such as
// `include/<target>/` and quoted messages are none.
std::vector<std::string> NamedPaths(std::string_view text) {
    // The ranges are written out so that the test doesn't depend on the locale, as std::isalnum
    // would.
    const auto isPathCharacter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-' || c == '/';
    };
    std::vector<std::string> paths;
    for (std::size_t open = text.find('`'); open != std::string_view::npos; open = text.find('`', open + 1)) {
        const std::size_t close = text.find('`', open + 1);
        // A last backtick without a partner ends the search; the paths found before it are kept.
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // The '/' test also drops the empty name between two adjacent backticks, which all_of
        // alone would accept.
        if (name.find('/') != std::string_view::npos && std::all_of(name.begin(), name.end(), isPathCharacter)) {
            paths.emplace_back(name);
        }
        // Resumes after the closing backtick. Otherwise the text between two names would count as
        // a name: `a/b`/`c/d` would also give "/".
        open = close;
    }
    return paths;
}

TEST(Architecture, EveryPathItNamesExists) {
    const std::filesystem::path source = VELMORA_SOURCE_DIR;
    const std::string text = test::ReadWholeFile(source / "docs/ARCHITECTURE.md");
    ASSERT_FALSE(text.empty()) << "docs/ARCHITECTURE.md can't be read";
    const std::vector<std::string> paths = NamedPaths(text);
    // With no paths the loop below would pass without checking anything.
    EXPECT_FALSE(paths.empty()) << "no path found in docs/ARCHITECTURE.md";
    for (const std::string& path : paths) EXPECT_TRUE(std::filesystem::exists(source / path)) << path;
}

// The layers cmake/layers.cmake names, as written in its VELMORA_LAYERS list.
std::vector<std::string> BuiltLayers(const std::string& layersCmake) {
    // The trailing space is part of the match, so the first layer must follow on the same line.
    const std::string start = "set(VELMORA_LAYERS ";
    const std::size_t open = layersCmake.find(start);
    // When start isn't found, open is npos and this search fails too, so the check below must come
    // before substr.
    const std::size_t close = layersCmake.find(')', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    std::vector<std::string> layers;
    std::string layer;
    // The added space ends the last layer: "core net" becomes "core net ", and both names are
    // pushed.
    for (const char c : layersCmake.substr(open + start.size(), close - open - start.size()) + " ") {
        if (c == ' ' || c == '\n') {
            // Runs of spaces and indented lines leave layer empty between separators, and no empty
            // name may be listed.
            if (!layer.empty()) layers.push_back(layer);
            layer.clear();
        } else {
            layer += c;
        }
    }
    return layers;
}

TEST(Architecture, EveryLayerTheBuildKnowsHasItsRowAndFolder) {
    const std::filesystem::path source = VELMORA_SOURCE_DIR;
    const std::string text = test::ReadWholeFile(source / "docs/ARCHITECTURE.md");
    const std::vector<std::string> layers = BuiltLayers(test::ReadWholeFile(source / "cmake/layers.cmake"));
    ASSERT_FALSE(layers.empty()) << "no VELMORA_LAYERS in cmake/layers.cmake";
    for (const std::string& layer : layers) {
        // The row must match to the space: a layer named core needs "| core | `src/core/`".
        EXPECT_NE(text.find("| " + layer + " | `src/" + layer + "/`"), std::string::npos) << layer;
        EXPECT_TRUE(std::filesystem::is_directory(source / "src" / layer)) << layer;
    }
}

}  // namespace
}  // namespace velmora

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/file_path.h"

namespace velmora::test {

class TTempFolder {
public:
    TTempFolder() {
#ifdef _WIN32
        // No mkdtemp: a random name, taken only when create_directory made it.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            auto candidate =
                std::filesystem::temp_directory_path() / SystemPath("velmora-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) path_ = candidate;
        }
        if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
#endif
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const {
        return path_;
    }

    // The folder as UTF-8 text ending in a path separator, the form the program's own folder takes.
    std::string Folder() const {
        return Utf8Path(path_) + "/";
    }

    // Makes the folder name (UTF-8) inside the folder and returns it as Folder() does.
    std::string MakeFolder(const std::string& name) const {
        const std::filesystem::path folder = path_ / SystemPath(name);
        std::filesystem::create_directories(folder);
        return Utf8Path(folder) + "/";
    }

    // Writes bytes to name (UTF-8, relative to the folder) and returns the file's full path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / SystemPath(name);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + Utf8Path(file));
        return Utf8Path(file);
    }

private:
    std::filesystem::path path_;
};

// The whole content of a file; empty when it can't be read.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace velmora::test

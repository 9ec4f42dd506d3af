// A text file held as lines, the way the configuration is read: bytes unchanged, any line end accepted.
#pragma once

#include <string>
#include <vector>

namespace velmora {

class TLineList {
public:
    // Replaces the lines with the file's, split at CR LF, CR or LF.
    // Throws TFailure "Unable to open file \"<path>\"" when the file can't be read.
    void LoadFromFile(const std::string& path);

    // All lines joined with CR LF, each one (the last too) followed by CR LF.
    std::string Text() const;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace velmora

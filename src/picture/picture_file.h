// An icon file read once: its bytes and the format they are read as, and the failures that name
// the file.
#pragma once

#include <string>

namespace velmora {

struct TPictureFile {
    std::string bytes;
    // As the window's reader names it ("png", "jpeg", ...); empty: recognised by content there.
    std::string format;
};

// The reason the window's reader gives for content its format can't read.
inline constexpr const char* UnreadableDataReason = "Unable to read image data";

// Reads the file at path. The format is chosen by the extension (PictureFormatOfName), by the
// content for a name without one. Throws TFailure naming the file for an unlisted extension or
// a file that can't be read.
TPictureFile ReadPictureFile(const std::string& path);

// The failure for the picture at path that can't be shown, for the reader's reason.
std::string UnreadablePictureMessage(const std::string& path, const std::string& reason);

}  // namespace velmora

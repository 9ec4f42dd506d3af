/*
 * Loads an icon file whole into memory and settles its format, by name first and by content when
 * the name has no extension. An unlisted extension throws before the file is opened.
 */
#include "picture/picture_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/failure.h"
#include "core/file_path.h"
#include "picture/picture_format.h"

namespace velmora {

TPictureFile ReadPictureFile(const std::string& path) {
    const std::filesystem::path systemPath = SystemPath(path);
    const std::string fileName = Utf8Path(systemPath.filename());
    std::optional<std::string> format = PictureFormatOfName(fileName);
    if (!format) {
        // A dot is certain here, as a name without one gets an empty format, not none: "a.xyz"
        // gives "xyz".
        const std::string extension = fileName.substr(fileName.rfind('.') + 1);
        throw TFailure("Unknown picture format \"." + extension + "\" of file \"" + path + "\"");
    }
    std::ifstream file(systemPath, std::ios::binary);
    if (!file) throw TFailure(UnreadablePictureMessage(path, std::strerror(errno)));
    TPictureFile picture{{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}, *format};
    // Stays empty when no signature matches, which JudgePicture answers with pvForToolkit.
    if (picture.format.empty()) picture.format = PictureFormatOfContent(picture.bytes);
    return picture;
}

std::string UnreadablePictureMessage(const std::string& path, const std::string& reason) {
    return "Unable to read picture file \"" + path + "\": " + reason;
}

}  // namespace velmora

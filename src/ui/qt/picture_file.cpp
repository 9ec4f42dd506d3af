#include "ui/qt/picture_file.h"

#include <QImageReader>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/ascii_text.h"
#include "core/failure.h"

namespace velmora {
namespace {

// Extension -> the name of Qt's reader for it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> PictureFormats = {{
    {"bmp", "bmp"}, {"xpm", "xpm"}, {"png", "png"}, {"pbm", "pbm"}, {"pgm", "pgm"}, {"ppm", "ppm"},
    {"jpeg", "jpeg"}, {"jpg", "jpeg"}, {"jpe", "jpeg"}, {"jfif", "jpeg"}, {"ico", "ico"},
    {"icns", "icns"}, {"cur", "cur"}, {"tif", "tiff"}, {"tiff", "tiff"}, {"gif", "gif"},
}};

}  // namespace

QImage LoadPictureFile(const std::string& path) {
    const std::string fileName = std::filesystem::path(path).filename().string();
    const std::size_t dot = fileName.rfind('.');

    QImageReader reader(QString::fromStdString(path));
    if (dot != std::string::npos) {
        const std::string extension = AsciiLower(fileName.substr(dot + 1));
        const auto format = std::find_if(PictureFormats.begin(), PictureFormats.end(),
                                         [&](const auto& entry) { return entry.first == extension; });
        if (format == PictureFormats.end()) {
            throw TFailure("Unknown picture format \"." + fileName.substr(dot + 1) + "\" of file \"" + path + "\"");
        }
        reader.setFormat(QByteArray(format->second.data(), static_cast<qsizetype>(format->second.size())));
        // The extension decides: content of another format is not read.
        reader.setAutoDetectImageFormat(false);
    }

    QImage picture = reader.read();
    if (picture.isNull()) {
        throw TFailure("Unable to read picture file \"" + path + "\": " + reader.errorString().toStdString());
    }
    return picture;
}

}  // namespace velmora

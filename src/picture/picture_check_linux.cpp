/*
 * Picks a reader by the format's name and turns its yes or no into a verdict, keeping none of the
 * decoded pixels.
 */
#include "picture/picture_check.h"

#include "picture/bmp_picture.h"
#include "picture/gif_picture.h"
#include "picture/icns_picture.h"
#include "picture/ico_picture.h"
#include "picture/jpeg_picture.h"
#include "picture/png_picture.h"
#include "picture/pnm_picture.h"
#include "picture/tiff_picture.h"
#include "picture/xpm_picture.h"

namespace velmora {
namespace {

// A container's entry shows when its pixels were read, or when the PNG picture it holds shows.
template <typename TEntry>
bool EntryShows(const std::optional<TEntry>& entry) {
    // An entry with a PNG has only been located so far, so it must still decode; an empty png
    // means the pixels were already read.
    return entry && (entry->png.empty() || PngShows(entry->png));
}

}  // namespace

TPictureVerdict JudgePicture(std::string_view bytes, std::string_view format) {
    bool shows = false;
    // Names match exactly: "jpg" would fall through to the toolkit, so callers pass the "jpeg"
    // that PictureFormatOfName maps it to.
    if (format == "png") {
        shows = PngShows(bytes);
    } else if (format == "jpeg") {
        shows = JpegShows(bytes);
    } else if (format == "gif") {
        shows = GifShows(bytes);
    } else if (format == "tiff") {
        shows = TiffShows(bytes);
    } else if (format == "bmp") {
        shows = ReadBmpPicture(bytes).has_value();
    } else if (format == "ico" || format == "cur") {
        shows = EntryShows(ReadIcoEntry(bytes));
    } else if (format == "icns") {
        shows = EntryShows(ReadIcnsEntry(bytes));
    } else if (format == "xpm") {
        shows = ReadXpmPicture(bytes).has_value();
    } else if (format == "pbm" || format == "pgm" || format == "ppm") {
        shows = ReadPnmPicture(bytes).has_value();
    } else {
        // Returns early so that an unknown format, such as the empty one of unmarked content,
        // isn't reported as unreadable.
        return TPictureVerdict::pvForToolkit;
    }
    return shows ? TPictureVerdict::pvShows : TPictureVerdict::pvUnreadable;
}

}  // namespace velmora

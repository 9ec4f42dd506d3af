#include "picture/picture_check.h"

#include "picture/gif_picture.h"
#include "picture/jpeg_picture.h"
#include "picture/png_picture.h"
#include "picture/tiff_picture.h"

namespace velmora {

TPictureVerdict JudgePicture(std::string_view bytes, std::string_view format) {
    bool shows = false;
    if (format == "png") {
        shows = PngShows(bytes);
    } else if (format == "jpeg") {
        shows = JpegShows(bytes);
    } else if (format == "gif") {
        shows = GifShows(bytes);
    } else if (format == "tiff") {
        shows = TiffShows(bytes);
    } else {
        return TPictureVerdict::pvForToolkit;
    }
    return shows ? TPictureVerdict::pvShows : TPictureVerdict::pvUnreadable;
}

}  // namespace velmora

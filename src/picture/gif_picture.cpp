#include "picture/gif_picture.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/picture_limits.h"

namespace velmora {
namespace {

struct TGifSource {
    std::string_view bytes;
    std::size_t position = 0;
};

// The window's reader takes any six bytes for the signature; giflib is shown a valid one.
constexpr std::string_view Signature = "GIF89a";

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), source->bytes.size() - source->position);
    std::memcpy(out, source->bytes.data() + source->position, count);
    for (std::size_t i = 0; i < count && source->position + i < Signature.size(); ++i) out[i] = Signature[source->position + i];
    source->position += count;
    return static_cast<int>(count);
}

// The window's reader makes its canvas from the screen size, unless that is absurd beside the
// first image, and refuses a canvas of 16384 x 16384 pixels or more.
bool CanvasFits(const GifFileType& gif) {
    const GifImageDesc& image = gif.Image;
    std::int64_t width = gif.SWidth;
    std::int64_t height = gif.SHeight;
    if (width / 10 > std::max(image.Width, 16384)) width = 0;
    if (height / 10 > std::max(image.Height, 16384)) height = 0;
    if (width <= 0) width = image.Left + image.Width;
    if (height <= 0) height = image.Top + image.Height;
    return width * height < 16384LL * 16384 && PictureFitsMemoryLimit(width, height, 32);
}

bool SkipExtension(GifFileType* gif) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// Whether the window shows something of the first image: it does once its data begins (an empty
// first block ends the data at once), whatever the damage after; it shows the first row here.
bool FirstImageDecodes(GifFileType* gif) {
    const auto* source = static_cast<const TGifSource*>(gif->UserData);
    const std::size_t dataStart = source->position;
    if (dataStart < source->bytes.size() && source->bytes[dataStart] == 0) return true;
    const GifImageDesc& image = gif->Image;
    if (image.Width <= 0 || image.Height <= 0) return true;
    std::vector<GifPixelType> row(static_cast<std::size_t>(image.Width));
    return DGifGetLine(gif, row.data(), image.Width) == GIF_OK || source->bytes.size() > dataStart + 1;
}

bool FirstImageShows(GifFileType* gif) {
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
        switch (record) {
            case EXTENSION_RECORD_TYPE:
                if (!SkipExtension(gif)) return false;
                break;
            case IMAGE_DESC_RECORD_TYPE:
                return DGifGetImageDesc(gif) == GIF_OK && CanvasFits(*gif) && FirstImageDecodes(gif);
            default:
                // The end of the file, or anything else, before any image.
                return false;
        }
    }
}

}  // namespace

bool GifShows(std::string_view bytes) {
    TGifSource source{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    if (gif == nullptr) return false;
    const bool shows = FirstImageShows(gif);
    DGifCloseFile(gif, &error);
    return shows;
}

}  // namespace velmora

#include "picture/tiff_picture.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

#include "picture/picture_limits.h"
#include "platform/shared_library.h"

namespace velmora {
namespace {

// libtiff's functions, from the library opened the first time a TIFF picture is judged.
struct TTiffLibrary {
    const TSharedLibrary library_{VELMORA_TIFF_LIBRARY};
    VELMORA_LIBRARY_FUNCTION(TIFFOpenOptionsAlloc)
    VELMORA_LIBRARY_FUNCTION(TIFFOpenOptionsSetErrorHandlerExtR)
    VELMORA_LIBRARY_FUNCTION(TIFFOpenOptionsSetWarningHandlerExtR)
    VELMORA_LIBRARY_FUNCTION(TIFFOpenOptionsSetMaxSingleMemAlloc)
    VELMORA_LIBRARY_FUNCTION(TIFFClientOpenExt)
    VELMORA_LIBRARY_FUNCTION(TIFFOpenOptionsFree)
    VELMORA_LIBRARY_FUNCTION(TIFFClose)
    VELMORA_LIBRARY_FUNCTION(TIFFSetDirectory)
    VELMORA_LIBRARY_FUNCTION(TIFFGetField)
    VELMORA_LIBRARY_FUNCTION(TIFFIsTiled)
    VELMORA_LIBRARY_FUNCTION(TIFFTileSize64)
    VELMORA_LIBRARY_FUNCTION(TIFFTileSize)
    VELMORA_LIBRARY_FUNCTION(TIFFReadTile)
    VELMORA_LIBRARY_FUNCTION(TIFFScanlineSize)
    VELMORA_LIBRARY_FUNCTION(TIFFReadScanline)
    VELMORA_LIBRARY_FUNCTION(TIFFRGBAImageOK)
    VELMORA_LIBRARY_FUNCTION(TIFFRGBAImageBegin)
    VELMORA_LIBRARY_FUNCTION(TIFFRGBAImageGet)
    VELMORA_LIBRARY_FUNCTION(TIFFRGBAImageEnd)
};

const TTiffLibrary& Tiff() {
    return LibraryFunctions<TTiffLibrary>();
}

struct TTiffSource {
    std::string_view bytes;
    toff_t position = 0;
};

tmsize_t ReadFromMemory(thandle_t handle, void* out, tmsize_t length) {
    auto* source = static_cast<TTiffSource*>(handle);
    if (length < 0 || source->position >= source->bytes.size()) return 0;
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(length), source->bytes.size() - source->position);
    std::memcpy(out, source->bytes.data() + source->position, count);
    source->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t RefuseWrite(thandle_t /*handle*/, void* /*data*/, tmsize_t /*length*/) {
    return -1;
}

toff_t SeekInMemory(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<TTiffSource*>(handle);
    const toff_t base = whence == SEEK_CUR ? source->position : whence == SEEK_END ? source->bytes.size() : 0;
    source->position = base + offset;
    return source->position;
}

int CloseNothing(thandle_t /*handle*/) {
    return 0;
}

toff_t SizeOfMemory(thandle_t handle) {
    return static_cast<TTiffSource*>(handle)->bytes.size();
}

int MapNothing(thandle_t /*handle*/, void** /*base*/, toff_t* /*size*/) {
    return 0;
}

void UnmapNothing(thandle_t /*handle*/, void* /*base*/, toff_t /*size*/) {}

// Nothing is written: a picture's fault is reported once, by the check.
int Quiet(TIFF* /*tiff*/, void* /*data*/, const char* /*module*/, const char* /*format*/, va_list /*arguments*/) {
    return 1;
}

struct TCloseTiff {
    void operator()(TIFF* tiff) const { Tiff().TIFFClose(tiff); }
};
using TTiffHandle = std::unique_ptr<TIFF, TCloseTiff>;

TTiffHandle Open(TTiffSource& source) {
    TIFFOpenOptions* options = Tiff().TIFFOpenOptionsAlloc();
    Tiff().TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    Tiff().TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    // No single allocation of a damaged directory beyond what one picture may take.
    Tiff().TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(PictureMemoryLimit));
    TIFF* tiff = Tiff().TIFFClientOpenExt("icon", "rh", &source, ReadFromMemory, RefuseWrite, SeekInMemory,
                                          CloseNothing, SizeOfMemory, MapNothing, UnmapNothing, options);
    Tiff().TIFFOpenOptionsFree(options);
    return TTiffHandle(tiff);
}

// How the window's reader stores the picture: bits a pixel, whether it reads the samples itself
// (row by row, or tile by tile) rather than through libtiff's RGBA reader, and then how many
// bytes of its row one pixel of the file takes.
struct TStorage {
    unsigned depth;
    bool direct;
    unsigned pixelBytes;
};

TStorage StorageOf(TIFF* tiff, uint16_t photometric) {
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    uint16_t sampleFormat = SAMPLEFORMAT_VOID;
    Tiff().TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    Tiff().TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    Tiff().TIFFGetField(tiff, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    const bool floatingPoint = sampleFormat == SAMPLEFORMAT_IEEEFP;
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    const bool rgb = photometric == PHOTOMETRIC_RGB;
    if (grey && bitsPerSample == 1 && samplesPerPixel == 1) return {1, true, 0};
    if (samplesPerPixel == 1 && bitsPerSample == 8 && (grey || photometric == PHOTOMETRIC_PALETTE)) return {8, true, 1};
    if (photometric == PHOTOMETRIC_MINISBLACK && bitsPerSample == 16 && samplesPerPixel == 1 && !floatingPoint) {
        return {16, true, 2};
    }
    // RGB of 16-bit or floating-point samples, kept four samples a pixel: the file's pixel is its
    // three samples, or four and more with alpha.
    const unsigned samplesRead = samplesPerPixel < 4 ? 3 : 4;
    if (bitsPerSample == 16 && rgb) return {64, true, 2 * samplesRead};
    if (bitsPerSample == 32 && floatingPoint && rgb) return {128, true, 4 * samplesRead};
    return {32, false, 0};
}

// The window's reader copies each tile's rows into the picture's, so a tile must hold whole rows
// of its width, and no tile may be larger than the whole picture.
bool TilesRead(TIFF* tiff, uint32_t width, uint32_t height, const TStorage& storage, uint64_t pictureBytes) {
    uint32_t tileWidth = 0;
    uint32_t tileLength = 0;
    if (Tiff().TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth) == 0 ||
        Tiff().TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength) == 0 || tileWidth == 0 || tileLength == 0 ||
        tileWidth % 16 != 0 || tileLength % 16 != 0) {
        return false;
    }
    const uint64_t tileRowBytes = storage.depth == 1 ? tileWidth / 8 : uint64_t{tileWidth} * storage.pixelBytes;
    const tmsize_t tileSize = Tiff().TIFFTileSize(tiff);
    if (tileSize <= 0 || static_cast<uint64_t>(tileSize) > pictureBytes ||
        static_cast<uint64_t>(tileSize) / tileLength < tileRowBytes) {
        return false;
    }
    std::vector<unsigned char> tile(static_cast<std::size_t>(tileSize));
    for (uint32_t y = 0; y < height; y += tileLength) {
        for (uint32_t x = 0; x < width; x += tileWidth) {
            if (Tiff().TIFFReadTile(tiff, tile.data(), x, y, 0, 0) < 0) return false;
        }
    }
    return true;
}

// The window's reader reads each row into the picture's own, so a row of the file may not be
// longer than the picture's.
bool RowsRead(TIFF* tiff, uint32_t height, uint64_t pictureRowBytes) {
    const tmsize_t rowSize = Tiff().TIFFScanlineSize(tiff);
    if (rowSize <= 0 || static_cast<uint64_t>(rowSize) > pictureRowBytes) return false;
    std::vector<unsigned char> row(static_cast<std::size_t>(rowSize));
    for (uint32_t y = 0; y < height; ++y) {
        if (Tiff().TIFFReadScanline(tiff, row.data(), y, 0) < 0) return false;
    }
    return true;
}

// Through libtiff's RGBA reader, stopping at the first strip or tile that fails to decode, as the
// window's reader does.
bool RgbaRead(TIFF* tiff, uint32_t width, uint32_t height) {
    char message[1024] = "";
    if (Tiff().TIFFRGBAImageOK(tiff, message) == 0) return false;
    TIFFRGBAImage image;
    if (Tiff().TIFFRGBAImageBegin(&image, tiff, 1, message) == 0) return false;
    constexpr uint32_t BandRows = 64;
    std::vector<uint32_t> band(static_cast<std::size_t>(width) * std::min(height, BandRows));
    bool read = true;
    for (uint32_t top = 0; read && top < height; top += BandRows) {
        image.row_offset = static_cast<int>(top);
        image.col_offset = 0;
        read = Tiff().TIFFRGBAImageGet(&image, band.data(), width, std::min(BandRows, height - top)) != 0;
    }
    Tiff().TIFFRGBAImageEnd(&image);
    return read;
}

}  // namespace

bool TiffShows(std::string_view bytes) {
    static constexpr std::string_view Signatures[] = {std::string_view("II*\0", 4), std::string_view("II+\0", 4),
                                                      std::string_view("MM\0*", 4), std::string_view("MM\0+", 4)};
    if (std::none_of(std::begin(Signatures), std::end(Signatures),
                     [&](std::string_view signature) { return bytes.substr(0, 4) == signature; })) {
        return false;
    }
    TTiffSource source{bytes};
    const TTiffHandle tiff = Open(source);
    if (!tiff || Tiff().TIFFSetDirectory(tiff.get(), 0) == 0) return false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t photometric = 0;
    if (Tiff().TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) == 0 ||
        Tiff().TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) == 0 ||
        Tiff().TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric) == 0) {
        return false;
    }
    const TStorage storage = StorageOf(tiff.get(), photometric);
    if (!PictureFitsMemoryLimit(width, height, storage.depth)) return false;
    const uint64_t pictureBytes = PictureRowBytes(width, storage.depth) * height;
    // Checked first by the window's reader, whatever it reads the picture with.
    if (Tiff().TIFFIsTiled(tiff.get()) != 0 && Tiff().TIFFTileSize64(tiff.get()) > pictureBytes) return false;
    if (!storage.direct) return RgbaRead(tiff.get(), width, height);
    uint16_t* red = nullptr;
    uint16_t* green = nullptr;
    uint16_t* blue = nullptr;
    if (photometric == PHOTOMETRIC_PALETTE &&
        (Tiff().TIFFGetField(tiff.get(), TIFFTAG_COLORMAP, &red, &green, &blue) == 0 || red == nullptr ||
         green == nullptr || blue == nullptr)) {
        return false;
    }
    return Tiff().TIFFIsTiled(tiff.get()) != 0 ? TilesRead(tiff.get(), width, height, storage, pictureBytes)
                                               : RowsRead(tiff.get(), height, PictureRowBytes(width, storage.depth));
}

}  // namespace velmora

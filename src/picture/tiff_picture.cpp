#include "picture/tiff_picture.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <vector>

#include "picture/picture_limits.h"
#include "picture/plain_tiff_picture.h"
#include "picture/tiff_memory_source.h"
#include "picture/tiff_storage.h"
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
    VELMORA_LIBRARY_FUNCTION(TIFFReadRGBAImageOriented)
};

const TTiffLibrary& Tiff() {
    return LibraryFunctions<TTiffLibrary>();
}

// Nothing is written: a picture's fault is reported once, by the check.
int Quiet(TIFF* /*tiff*/, void* /*data*/, const char* /*module*/, const char* /*format*/, va_list /*arguments*/) {
    return 1;
}

struct TCloseTiff {
    void operator()(TIFF* tiff) const { Tiff().TIFFClose(tiff); }
};
using TTiffHandle = std::unique_ptr<TIFF, TCloseTiff>;

TTiffHandle Open(TTiffMemorySource& source) {
    TIFFOpenOptions* options = Tiff().TIFFOpenOptionsAlloc();
    Tiff().TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    Tiff().TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    // No single allocation of a damaged directory beyond what one picture may take.
    Tiff().TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(PictureMemoryLimit));
    TIFF* tiff =
        Tiff().TIFFClientOpenExt("icon", "rh", &source, TTiffMemorySource::Read, TTiffMemorySource::RefuseWrite,
                                 TTiffMemorySource::Seek, TTiffMemorySource::CloseNothing, TTiffMemorySource::Size,
                                 TTiffMemorySource::MapNothing, TTiffMemorySource::UnmapNothing, options);
    Tiff().TIFFOpenOptionsFree(options);
    return TTiffHandle(tiff);
}

// The window's reader copies each tile's rows into the picture's, so a tile must hold whole rows
// of its width, and no tile may be larger than the whole picture.
bool TilesRead(TIFF* tiff, uint32_t width, uint32_t height, const TTiffStorage& storage, uint64_t pictureBytes) {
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

// Through libtiff's RGBA reader, over the whole picture in one call and stopping at the first
// strip or tile that fails to decode, as the window's reader reads it: read a band at a time,
// libtiff takes some damaged files that it refuses whole.
bool RgbaRead(TIFF* tiff, uint32_t width, uint32_t height) {
    std::vector<uint32_t> raster(static_cast<std::size_t>(width) * height);
    return Tiff().TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1) != 0;
}

}  // namespace

bool TiffLibraryShows(std::string_view bytes) {
    static constexpr std::string_view Signatures[] = {std::string_view("II*\0", 4), std::string_view("II+\0", 4),
                                                      std::string_view("MM\0*", 4), std::string_view("MM\0+", 4)};
    if (std::none_of(std::begin(Signatures), std::end(Signatures),
                     [&](std::string_view signature) { return bytes.substr(0, 4) == signature; })) {
        return false;
    }
    TTiffMemorySource source{bytes};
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
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    uint16_t sampleFormat = SAMPLEFORMAT_VOID;
    Tiff().TIFFGetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    Tiff().TIFFGetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    Tiff().TIFFGetField(tiff.get(), TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    const TTiffStorage storage = TiffStorageOf(photometric, bitsPerSample, samplesPerPixel, sampleFormat);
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

bool TiffShows(std::string_view bytes) {
    return PlainTiffShows(bytes) || TiffLibraryShows(bytes);
}

}  // namespace velmora

/*
 * Judges a PNG picture by decoding it to the end with libpng and dropping the pixels; what counts
 * is whether an error comes up. PngShows keeps one TPngSource on its stack and hands it to libpng
 * twice, as the error pointer and as the read pointer. ReadFromMemory moves through the bytes with
 * it, and Fail finds in it the jump target that brings control back to PngShows. That target must
 * be set before the first read, and the size is checked between the header and the rows.
 */
#include "picture/png_picture.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "picture/picture_limits.h"
#include "platform/shared_library.h"

namespace velmora {
namespace {

// libpng's functions, from the library opened the first time a PNG picture is judged.
struct TPngLibrary {
    const TSharedLibrary library_{VELMORA_PNG_LIBRARY};
    VELMORA_LIBRARY_FUNCTION(png_get_io_ptr)
    VELMORA_LIBRARY_FUNCTION(png_error)
    VELMORA_LIBRARY_FUNCTION(png_get_bit_depth)
    VELMORA_LIBRARY_FUNCTION(png_get_color_type)
    VELMORA_LIBRARY_FUNCTION(png_get_valid)
    VELMORA_LIBRARY_FUNCTION(png_get_PLTE)
    VELMORA_LIBRARY_FUNCTION(png_create_read_struct)
    VELMORA_LIBRARY_FUNCTION(png_create_info_struct)
    VELMORA_LIBRARY_FUNCTION(png_destroy_read_struct)
    VELMORA_LIBRARY_FUNCTION(png_get_error_ptr)
    VELMORA_LIBRARY_FUNCTION(png_set_option)
    VELMORA_LIBRARY_FUNCTION(png_set_read_fn)
    VELMORA_LIBRARY_FUNCTION(png_read_info)
    VELMORA_LIBRARY_FUNCTION(png_get_image_width)
    VELMORA_LIBRARY_FUNCTION(png_get_image_height)
    VELMORA_LIBRARY_FUNCTION(png_set_interlace_handling)
    VELMORA_LIBRARY_FUNCTION(png_read_update_info)
    VELMORA_LIBRARY_FUNCTION(png_get_rowbytes)
    VELMORA_LIBRARY_FUNCTION(png_read_row)
    VELMORA_LIBRARY_FUNCTION(png_read_end)
};

const TPngLibrary& Png() {
    return LibraryFunctions<TPngLibrary>();
}

struct TPngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t position = 0;
    bool readingEnd = false;
    std::jmp_buf failed;
};

// The window's reader supplies the end chunk's check value when a file lacks its last bytes, so
// such a file shows.
constexpr unsigned char EndChunkCheck[4] = {0xae, 0x42, 0x60, 0x82};

void ReadFromMemory(png_structp png, png_bytep out, std::size_t length) {
    auto* source = static_cast<TPngSource*>(Png().png_get_io_ptr(png));
    // Position stays at or below size, so this difference can't wrap.
    const std::size_t left = source->size - source->position;
    // With two bytes left of a four-byte check value, both are dropped and the constant is
    // delivered whole. A longer read after that finds nothing left and fails.
    if (source->readingEnd && left < 4 && length == 4) {
        std::memcpy(out, EndChunkCheck, 4);
        source->position = source->size;
        return;
    }
    // png_error ends in Fail and does not return, so the copy below runs only when enough bytes
    // are left.
    if (length > left) Png().png_error(png, "Read Error");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

// Nothing is written: a picture's fault is reported once, by the check.
[[noreturn]] void Fail(png_structp png, png_const_charp /*message*/) {
    // libpng requires an error handler that does not return. The jump runs no destructors, so the
    // functions it leaves, such as ReadFromMemory, must hold only plain locals.
    std::longjmp(static_cast<TPngSource*>(Png().png_get_error_ptr(png))->failed, 1);
}

// Given no warning handler, libpng would print its warnings to stderr.
void Ignore(png_structp /*png*/, png_const_charp /*message*/) {}

// Bits a pixel of the picture as the window's reader stores it.
unsigned StoredDepth(png_structp png, png_infop info) {
    const int bitDepth = Png().png_get_bit_depth(png, info);
    const int colourType = Png().png_get_color_type(png, info);
    const bool transparency = Png().png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (colourType == PNG_COLOR_TYPE_GRAY) {
        if (bitDepth == 1) return 1;
        if (bitDepth == 16) return transparency ? 64 : 16;
        return 8;
    }
    // A palette picture without a usable palette falls through to the last line and counts as 32
    // bits, as do 8-bit colour and grey with alpha.
    if (colourType == PNG_COLOR_TYPE_PALETTE && Png().png_get_PLTE(png, info, &palette, &paletteSize) != 0 &&
        paletteSize <= 256) {
        return bitDepth == 1 ? 1 : 8;
    }
    return bitDepth == 16 ? 64 : 32;
}

}  // namespace

bool PngShows(std::string_view bytes) {
    TPngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, false, {}};
    png_structp png = Png().png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, Fail, Ignore);
    if (png == nullptr) return false;
    png_infop info = Png().png_create_info_struct(png);
    png_infop endInfo = Png().png_create_info_struct(png);
    // Declared before setjmp, since a jump back over a vector's declaration would leave its
    // destructor unrun.
    std::vector<unsigned char> row;
    // Later libpng errors come back here as a second, nonzero return of setjmp. A failed create
    // call takes the same way out; the destroy call accepts null info pointers.
    if (info == nullptr || endInfo == nullptr || setjmp(source.failed) != 0) {
        Png().png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    // As the window's reader: old files with a too-small inflate window still read.
    Png().png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
    Png().png_set_read_fn(png, &source, ReadFromMemory);
    Png().png_read_info(png, info);
    if (!PictureFitsMemoryLimit(Png().png_get_image_width(png, info), Png().png_get_image_height(png, info),
                                StoredDepth(png, info))) {
        Png().png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    // Seven passes for an interlaced picture, otherwise one. This has to come before
    // png_read_update_info, which fixes the row size used below.
    const int passes = Png().png_set_interlace_handling(png);
    Png().png_read_update_info(png, info);
    row.resize(Png().png_get_rowbytes(png, info));
    const png_uint_32 height = Png().png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
        // Every pass asks for all rows, and each row overwrites the last.
        for (png_uint_32 y = 0; y < height; ++y) Png().png_read_row(png, row.data(), nullptr);
    }
    // Set only after the last row, so a short read among the picture's rows is still an error.
    source.readingEnd = true;
    Png().png_read_end(png, endInfo);
    Png().png_destroy_read_struct(&png, &info, &endInfo);
    return true;
}

}  // namespace velmora

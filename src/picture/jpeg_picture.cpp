#include "picture/jpeg_picture.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

#include "picture/picture_limits.h"
#include "platform/shared_library.h"

namespace velmora {
namespace {

// libjpeg's functions, from the library opened the first time a JPEG picture is judged.
struct TJpegLibrary {
    const TSharedLibrary library_{VELMORA_JPEG_LIBRARY};
    VELMORA_LIBRARY_FUNCTION(jpeg_std_error)
    VELMORA_LIBRARY_FUNCTION(jpeg_CreateDecompress)
    VELMORA_LIBRARY_FUNCTION(jpeg_destroy_decompress)
    VELMORA_LIBRARY_FUNCTION(jpeg_mem_src)
    VELMORA_LIBRARY_FUNCTION(jpeg_save_markers)
    VELMORA_LIBRARY_FUNCTION(jpeg_read_header)
    VELMORA_LIBRARY_FUNCTION(jpeg_calc_output_dimensions)
    VELMORA_LIBRARY_FUNCTION(jpeg_start_decompress)
    VELMORA_LIBRARY_FUNCTION(jpeg_read_scanlines)
    VELMORA_LIBRARY_FUNCTION(jpeg_finish_decompress)
};

const TJpegLibrary& Jpeg() {
    return LibraryFunctions<TJpegLibrary>();
}

struct TJpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

[[noreturn]] void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->failed, 1);
}

// Nothing is written: a picture's fault is reported once, by the check.
void Ignore(j_common_ptr /*info*/) {}

}  // namespace

bool JpegShows(std::string_view bytes) {
    // The window's reader takes only what begins with the start-of-image marker.
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xff ||
        static_cast<unsigned char>(bytes[1]) != 0xd8) {
        return false;
    }
    jpeg_decompress_struct info;
    TJpegErrors errors;
    info.err = Jpeg().jpeg_std_error(&errors.manager);
    errors.manager.error_exit = Fail;
    errors.manager.output_message = Ignore;
    Jpeg().jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    if (setjmp(errors.failed) != 0) {
        Jpeg().jpeg_destroy_decompress(&info);
        return false;
    }
    Jpeg().jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Kept as the window's reader keeps them: comments and Exif count against the same limits.
    Jpeg().jpeg_save_markers(&info, JPEG_COM, 0xffff);
    Jpeg().jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
    Jpeg().jpeg_read_header(&info, TRUE);
    Jpeg().jpeg_calc_output_dimensions(&info);
    const int components = info.output_components;
    if ((components != 1 && components != 3 && components != 4) ||
        !PictureFitsMemoryLimit(info.output_width, info.output_height, components == 1 ? 8 : 32)) {
        Jpeg().jpeg_destroy_decompress(&info);
        return false;
    }
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * static_cast<JDIMENSION>(components), 1);
    Jpeg().jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) Jpeg().jpeg_read_scanlines(&info, line, 1);
    Jpeg().jpeg_finish_decompress(&info);
    Jpeg().jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace velmora

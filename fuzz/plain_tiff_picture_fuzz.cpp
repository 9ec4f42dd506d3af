// Feeds arbitrary bytes to our own TIFF reader and to libtiff: a picture ours judges as showing
// must be one that libtiff, as the window's reader uses it, reads whole.
#include <cstddef>
#include <cstdint>

#include "fuzz_property.h"
#include "picture/plain_tiff_picture.h"
#include "picture/tiff_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    if (!velmora::PlainTiffShows(copy.View())) return 0;
    velmora::fuzz::Check(velmora::TiffLibraryShows(copy.View()), "a TIFF picture our reader shows, libtiff shows");
    return 0;
}

// Whether an icon's bytes will show in the window, judged without the window toolkit for the
// common formats.
#pragma once

#include <string_view>

namespace velmora {

enum class TPictureVerdict {
    pvShows,       // the window's reader shows it
    pvUnreadable,  // the window's reader can't read it
    pvForToolkit,  // a format judged only by the window toolkit's own reader
};

// format: as PictureFormatOfName returns, or PictureFormatOfContent for a name without extension
// (empty when the content is none of png, jpeg, gif and tiff). Throws TFailure, with the loader's
// reason, when the format's library can't be opened.
TPictureVerdict JudgePicture(std::string_view bytes, std::string_view format);

}  // namespace velmora

// Whether an icon's bytes will show in the window, judged without the window toolkit for every
// listed format.
#pragma once

#include <string_view>

namespace velmora {

enum class TPictureVerdict {
    pvShows,       // the window's reader shows it
    pvUnreadable,  // the window's reader can't read it
    pvForToolkit,  // left to the window toolkit's own reader: content of no format the check knows
};

// format: as PictureFormatOfName returns, or PictureFormatOfContent for a name without extension
// (empty when the content has no format's mark). Throws TFailure, with the loader's
// reason, when the format's library can't be opened.
TPictureVerdict JudgePicture(std::string_view bytes, std::string_view format);

}  // namespace velmora

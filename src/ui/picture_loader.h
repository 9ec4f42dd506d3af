// The picture step of the check: the icon file read once and judged as the window will show it.
#pragma once

#include <string>

#include "toolkit/picture.h"

namespace velmora {

class TApplication;

// Reads the picture file at path, its format chosen by the extension without regard to case, by
// the content for a name without one. The common formats are judged without the toolkit; only
// the rare ones need it, had through application. Throws TFailure naming the file for an
// unlisted extension or content the format can't read, with the reader's reason.
TPicture LoadPicture(const std::string& path, TApplication& application);

}  // namespace velmora

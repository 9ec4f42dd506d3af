// The stored layout of the version information and its parser.
#pragma once

#include "platform/version_info.h"

#include <string>
#include <string_view>

namespace velmora {

// The layout is a run of records, each a UTF-8 text ended by one NUL byte, in this order:
//   velmora-version-info 1          the format and its revision
//   file-version 1.0.0.10           fixed file version, four dotted numbers
//   product-version 0.0.0.0         fixed product version
//   translation 0410 04E4           none or more: language and code page, four hex digits each
//   string-table 041004E4           none or more tables, each with its name, followed by
//   entry CompanyName=Velmora Labs  none or more entries, name "=" value, in their order
// NUL bytes after the last record are padding. NUL-ended texts let `readelf -p` print the
// section as it stands.

// Parses bytes in that layout; origin names where they came from in the failure message.
// Throws TFailure "\"<origin>\" has damaged version information: <reason>" on anything else.
TVersionInfo ParseVersionInfo(std::string_view bytes, const std::string& origin);

}  // namespace velmora

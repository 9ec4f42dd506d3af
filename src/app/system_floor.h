// The oldest C library (glibc) and C++ library (libstdc++) that the installed folder runs with,
// measured at install time into velmora-runtime/floor.txt as their symbol versions, one a line
// ("GLIBC_2.35", "GLIBCXX_3.4.30"). A toolkit that the dynamic loader refuses for a symbol version
// the system's library lacks is reported in those terms instead of the loader's.
#pragma once

#include <string>

#include "core/failure.h"

namespace velmora {

// When failure, thrown loading the window toolkit from folder, names a GLIBC_ or GLIBCXX_ symbol
// version (the loader's "version `GLIBC_2.35' not found"), returns "Unable to load the window
// toolkit: this system's C library is older than Velmora's window toolkit needs (GLIBC_2.35)" (C++
// library for GLIBCXX_), naming the newer of that version and the folder's floor; else failure.
TFailure WithSystemFloor(const TFailure& failure, const std::string& folder);

}  // namespace velmora

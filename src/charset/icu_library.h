// Where the ICU common library of the rare character sets is found. Each release of a Linux
// system ships its own ICU, named for its major version (libicuuc.so.72 on Debian 12, .76 on
// Debian 13) as its functions are (ucnv_open_76), so no name chosen at build time fits every
// system: the installed folder's own copy is used where there is one, else the newest the system
// has.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/shared_library.h"

namespace velmora {

// The majors sought on the system, newest first: every ICU of the last ten years and many to come.
inline constexpr int NewestIcuMajor = 120;
inline constexpr int OldestIcuMajor = 50;

struct TIcuCandidate {
    std::string file;  // a path, or a name for the dynamic loader to search
    int major;         // the version its functions' names end in
};

// The folder's copy (the build's ICU under velmora-runtime/lib/ beside the program), then
// libicuuc.so.N for N from NewestIcuMajor down to OldestIcuMajor.
std::vector<TIcuCandidate> IcuCandidates(const std::string& programFolder, const std::string& buildSoname,
                                         int buildMajor);

struct TIcuLibrary {
    TSharedLibrary library;
    TIcuCandidate candidate;
};

// The first candidate that loads; empty when none does.
std::optional<TIcuLibrary> OpenIcuLibrary(const std::vector<TIcuCandidate>& candidates);

// ICU's function name ("ucnv_open") as the library exports it: under its version's suffix
// ("ucnv_open_76"), or plain, as a build of ICU without renaming has it; null when it has neither.
void* IcuFunction(const TIcuLibrary& library, const char* name);

}  // namespace velmora

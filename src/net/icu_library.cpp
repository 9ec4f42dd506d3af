/*
 * Lists ICU library files in order of preference, opens the first that loads, and looks functions
 * up in it by the major version kept with that candidate.
 */
#include "net/icu_library.h"

#include <dlfcn.h>

namespace velmora {

std::vector<TIcuCandidate> IcuCandidates(const std::string& programFolder, const std::string& buildSoname,
                                         int buildMajor) {
    // No separator is added, so a non-empty programFolder must end in a slash.
    std::vector<TIcuCandidate> candidates{{programFolder + "velmora-runtime/lib/" + buildSoname, buildMajor}};
    for (int major = NewestIcuMajor; major >= OldestIcuMajor; --major) {
        candidates.push_back({"libicuuc.so." + std::to_string(major), major});
    }
    return candidates;
}

std::optional<TIcuLibrary> OpenIcuLibrary(const std::vector<TIcuCandidate>& candidates) {
    for (const TIcuCandidate& candidate : candidates) {
        // RTLD_NOW makes a library with unresolved symbols fail here, which gives the next
        // candidate its turn.
        if (void* handle = dlopen(candidate.file.c_str(), RTLD_NOW | RTLD_LOCAL)) return TIcuLibrary{handle, candidate};
    }
    return std::nullopt;
}

void* IcuFunction(const TIcuLibrary& library, const char* name) {
    // ICU usually suffixes its symbols: with major 70, ucnv_open is tried as ucnv_open_70 first,
    // then unsuffixed.
    const std::string versioned = std::string(name) + "_" + std::to_string(library.candidate.major);
    if (void* function = dlsym(library.handle, versioned.c_str())) return function;
    return dlsym(library.handle, name);
}

}  // namespace velmora

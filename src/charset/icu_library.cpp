/*
 * Lists the places where ICU may be, opens the first that loads and finds functions in it. The
 * candidate that loaded stays with its library, because its major number is needed to build the
 * exported names.
 */
#include "charset/icu_library.h"

namespace velmora {

std::vector<TIcuCandidate> IcuCandidates(const std::string& programFolder, const std::string& buildSoname,
                                         int buildMajor) {
    std::vector<TIcuCandidate> candidates{{programFolder + "velmora-runtime/lib/" + buildSoname, buildMajor}};
    // The order decides which ICU is used when several are installed, since OpenIcuLibrary stops
    // at the first that loads.
    for (int major = NewestIcuMajor; major >= OldestIcuMajor; --major) {
        candidates.push_back({"libicuuc.so." + std::to_string(major), major});
    }
    return candidates;
}

std::optional<TIcuLibrary> OpenIcuLibrary(const std::vector<TIcuCandidate>& candidates) {
    for (const TIcuCandidate& candidate : candidates) {
        if (std::optional<TSharedLibrary> library = TSharedLibrary::TryOpen(candidate.file)) {
            return TIcuLibrary{*library, candidate};
        }
    }
    return std::nullopt;
}

void* IcuFunction(const TIcuLibrary& library, const char* name) {
    const std::string versioned = std::string(name) + "_" + std::to_string(library.candidate.major);
    if (void* function = library.library.Find(versioned.c_str())) return function;
    return library.library.Find(name);
}

}  // namespace velmora

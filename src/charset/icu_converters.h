// ICU's converters for the character sets the program doesn't decode itself. ICU is opened
// when such a set is first met, not linked: a run whose body is Unicode, US-ASCII or
// ISO-8859-1, nearly every run, neither maps it nor binds its symbols.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/icu_library.h"

namespace velmora {

class TIcuConverters {
public:
    // candidates: where ICU is sought, first to last (IcuCandidates).
    explicit TIcuConverters(std::vector<TIcuCandidate> candidates);
    ~TIcuConverters();

    // The bytes of the named set as UTF-8, malformed parts as U+FFFD; empty when ICU doesn't know
    // the set; with a set ICU calls US-ASCII the bytes pass unchanged. Opens ICU on the first
    // call; throws TFailure "Unable to load ICU to decode the character set <name>: <reason>"
    // when it can't ("no ICU library (libicuuc.so) on this system" when no candidate loads), and
    // tries again on the next call.
    std::optional<std::string> Decode(std::string_view charsetName, std::string_view bytes);

private:
    struct TFunctions;
    const TFunctions& Functions(std::string_view charsetName);

    std::vector<TIcuCandidate> candidates_;
    std::mutex guard_;
    std::unique_ptr<const TFunctions> functions_;
};

}  // namespace velmora

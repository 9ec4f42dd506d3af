#include "charset/icu_converters.h"

#include "core/failure.h"
#include "charset/unicode_decoding.h"

#include <unicode/ucnv.h>

namespace velmora {

struct TIcuConverters::TFunctions {
    decltype(&ucnv_open) open;
    decltype(&ucnv_getName) getName;
    decltype(&ucnv_toUChars) toUChars;
    decltype(&ucnv_close) close;
};

namespace {

struct TConverterClose {
    void (*close)(UConverter*);
    void operator()(UConverter* converter) const { close(converter); }
};

}  // namespace

TIcuConverters::TIcuConverters(std::vector<TIcuCandidate> candidates) : candidates_(std::move(candidates)) {}

TIcuConverters::~TIcuConverters() = default;

const TIcuConverters::TFunctions& TIcuConverters::Functions(std::string_view charsetName) {
    const std::lock_guard lock(guard_);
    if (functions_) return *functions_;
    const auto fail = [&](const std::string& reason) {
        return TFailure("Unable to load ICU to decode the character set " + std::string(charsetName) + ": " + reason);
    };
    const std::optional<TIcuLibrary> library = OpenIcuLibrary(candidates_);
    if (!library) throw fail("no ICU library (libicuuc.so) on this system");
    const auto function = [&]<typename F>(F& target, const char* name) {
        target = reinterpret_cast<F>(IcuFunction(*library, name));
        if (target == nullptr)
            throw fail(library->candidate.file + " has no " + name + "_" + std::to_string(library->candidate.major));
    };
    // By their plain names: the headers' renaming holds for the build's version only.
    TFunctions functions{};
    function(functions.open, "ucnv_open");
    function(functions.getName, "ucnv_getName");
    function(functions.toUChars, "ucnv_toUChars");
    function(functions.close, "ucnv_close");
    functions_ = std::make_unique<const TFunctions>(functions);
    return *functions_;
}

std::optional<std::string> TIcuConverters::Decode(std::string_view charsetName, std::string_view bytes) {
    // An empty name would open the converter of the machine's locale; one with a NUL byte (from
    // an XML declaration) the set of the part before it.
    if (charsetName.empty() || charsetName.find('\0') != std::string_view::npos) return std::nullopt;
    const TFunctions& icu = Functions(charsetName);
    UErrorCode status = U_ZERO_ERROR;
    const std::string name(charsetName);
    const std::unique_ptr<UConverter, TConverterClose> converter(icu.open(name.c_str(), &status), {icu.close});
    if (U_FAILURE(status)) return std::nullopt;
    if (std::string_view(icu.getName(converter.get(), &status)) == "US-ASCII") return std::string(bytes);

    // Most sets take at most one unit a byte; the rest are told their length by the first try.
    const auto size = static_cast<int32_t>(bytes.size());
    std::u16string units(bytes.size() + 1, u'\0');
    int32_t length =
        icu.toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()), bytes.data(), size, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        units.assign(static_cast<std::size_t>(length) + 1, u'\0');
        length = icu.toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()), bytes.data(), size,
                              &status);
    }
    if (U_FAILURE(status)) return std::nullopt;
    units.resize(static_cast<std::size_t>(length));
    return Utf8FromUtf16(units);
}

}  // namespace velmora

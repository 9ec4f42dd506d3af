#include "charset/icu_converters.h"

#include "core/failure.h"
#include "charset/unicode_decoding.h"

#include <dlfcn.h>
#include <unicode/ucnv.h>

namespace velmora {

// ICU's headers rename each function for its version (ucnv_open becomes ucnv_open_72): the name
// to look up is the one the macro expands to.
#define VELMORA_ICU_TEXT(name) #name
#define VELMORA_ICU_NAME(name) VELMORA_ICU_TEXT(name)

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

TIcuConverters::TIcuConverters(std::string soname) : soname_(std::move(soname)) {}

TIcuConverters::~TIcuConverters() = default;

const TIcuConverters::TFunctions& TIcuConverters::Functions(std::string_view charsetName) {
    const std::lock_guard lock(guard_);
    if (functions_) return *functions_;
    const auto fail = [&](const std::string& reason) {
        return TFailure("Unable to load ICU to decode the character set " + std::string(charsetName) + ": " + reason);
    };
    // Stays open for the rest of the run, as the converters it made may still be in use.
    void* library = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw fail(dlerror());
    const auto function = [&]<typename F>(F& target, const char* name) {
        target = reinterpret_cast<F>(dlsym(library, name));
        if (target == nullptr) throw fail(soname_ + " has no " + name);
    };
    TFunctions functions{};
    function(functions.open, VELMORA_ICU_NAME(ucnv_open));
    function(functions.getName, VELMORA_ICU_NAME(ucnv_getName));
    function(functions.toUChars, VELMORA_ICU_NAME(ucnv_toUChars));
    function(functions.close, VELMORA_ICU_NAME(ucnv_close));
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
    int32_t length = icu.toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()), bytes.data(), size,
                                  &status);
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

// Feeds arbitrary names to our own table of character sets (the Windows build's): a name that
// both it and ICU (the Linux build's) know names the same set on both, so a server's charset
// never reads as one set on one build and another on the other. (Each knows names the other
// doesn't: the table the registry's "cs" aliases ICU lacks, ICU its own converters' names.)
#include <unicode/ucnv.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_property.h"
#include "charset/charset_table.h"

namespace {

using velmora::TCharsetKind;
using velmora::fuzz::Check;

struct TConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The sets our own decoders read, by ICU's own names; the system's code pages ICU names its way.
constexpr std::pair<TCharsetKind, std::string_view> OwnSets[] = {
    {TCharsetKind::ckUtf8, "UTF-8"},        {TCharsetKind::ckUtf16, "UTF-16"},
    {TCharsetKind::ckUtf16Be, "UTF-16BE"},  {TCharsetKind::ckUtf16Le, "UTF-16LE"},
    {TCharsetKind::ckUtf32, "UTF-32"},      {TCharsetKind::ckUtf32Be, "UTF-32BE"},
    {TCharsetKind::ckUtf32Le, "UTF-32LE"},  {TCharsetKind::ckUsAscii, "US-ASCII"},
    {TCharsetKind::ckLatin1, "ISO-8859-1"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    const std::string_view name = copy.View();
    const std::optional<velmora::TCharsetEntry> entry = velmora::FindCharset(name);
    if (!entry) return 0;
    Check(entry->kind == TCharsetKind::ckCodePage ? entry->codePage != 0 : entry->codePage == 0,
          "a code page exactly for the system's sets");

    UErrorCode status = U_ZERO_ERROR;
    // As the Linux build hands it over: as C text.
    const std::string icuName(name);
    std::unique_ptr<UConverter, TConverterClose> converter(ucnv_open(icuName.c_str(), &status));
    if (U_FAILURE(status)) return 0;
    const std::string_view icuSet = ucnv_getName(converter.get(), &status);
    Check(U_SUCCESS(status), "ICU names its set");
    for (const auto& [kind, ownName] : OwnSets) {
        Check((kind == entry->kind) == (icuSet == ownName), "ICU takes the name for the same set");
    }
    return 0;
}

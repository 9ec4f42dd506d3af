// Parses arbitrary version texts and checks that the comparison is a strict order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/version_quad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first '|' parts the versions, so "1.2|1.3|4" gives "1.2" and "1.3|4"; with no '|', v1 is
    // the whole input and v2 is empty.
    const std::size_t split = input.find('|');
    const std::string_view v1 = input.substr(0, split);
    const std::string_view v2 = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    velmora::TVersionQuad q1{};
    velmora::TVersionQuad q2{};
    const bool ok1 = velmora::ExtractVersionQuad(v1, q1);
    const bool ok2 = velmora::ExtractVersionQuad(v2, q2);
    const bool newer = velmora::NewerVersion(v1, v2);
    if (newer && !(ok1 && ok2)) std::abort();
    if (newer && velmora::NewerVersion(v2, v1)) std::abort();
    if (ok1 && velmora::NewerVersion(v1, v1)) std::abort();
    // The parsed quads' own order is the reference for the text comparison, which must agree in
    // both directions, equal quads counting as not newer.
    if (ok1 && ok2 && newer != (q1 > q2)) std::abort();
    return 0;
}

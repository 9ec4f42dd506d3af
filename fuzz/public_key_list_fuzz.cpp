// Feeds arbitrary AppPublicKey values to the key list's parser and checks that every key it takes
// is the 91 bytes of a P-256 SubjectPublicKeyInfo, one for each blank-separated word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ascii_text.h"
#include "core/base64.h"
#include "core/p256_public_key.h"
#include "core/public_key_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    const auto keys = velmora::ParsePublicKeyList(value);
    if (!keys) return 0;

    const auto words = velmora::BlankSeparated(value);
    if (keys->size() != words.size()) std::abort();
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::string& key = (*keys)[i];
        if (key.size() != 91 || !key.starts_with(velmora::P256PublicKeyInfoHeader)) std::abort();
        // The one spelling of those bytes.
        if (velmora::EncodeBase64(key) != words[i]) std::abort();
    }
    return 0;
}

/*
 * Checks the words in order and stops at the first that fails to decode or lacks the key layout,
 * dropping the keys already gathered.
 */
#include "core/public_key_list.h"

#include "core/ascii_text.h"
#include "core/base64.h"
#include "core/p256_public_key.h"

namespace velmora {

std::optional<std::vector<std::string>> ParsePublicKeyList(std::string_view value) {
    std::vector<std::string> keys;
    for (const std::string_view word : BlankSeparated(value)) {
        std::optional<std::string> der = DecodeBase64(word);
        if (!der || !HasP256PublicKeyInfoLayout(*der)) return std::nullopt;
        keys.push_back(std::move(*der));
    }
    return keys;
}

}  // namespace velmora

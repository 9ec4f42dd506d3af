/*
 * Turns Schannel statuses into Boost error codes whose text is made only when asked for.
 * SchannelError stores the status as the code's value beside a shared category, and the category's
 * message later finds that value in a fixed table, or prints it in hexadecimal when the table has
 * no entry.
 */
#include "tls/schannel/schannel_error.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace velmora {

namespace {

struct TStatusText {
    // A long has 32 bits on Windows, so a status survives the trip through the error code's int
    // and still compares equal here, negative values included.
    long status;
    const char* name;
    const char* text;
};

// Our own words, not the system's: those follow the user's language.
constexpr std::array<TStatusText, 14> StatusTexts = {{
    {static_cast<long>(SEC_E_ILLEGAL_MESSAGE), "SEC_E_ILLEGAL_MESSAGE",
     "the server's answer is not TLS or is malformed"},
    {static_cast<long>(SEC_E_INVALID_TOKEN), "SEC_E_INVALID_TOKEN", "the server sent an invalid TLS message"},
    {static_cast<long>(SEC_E_ALGORITHM_MISMATCH), "SEC_E_ALGORITHM_MISMATCH",
     "the server offers no TLS version or cipher this system accepts"},
    {static_cast<long>(SEC_E_UNSUPPORTED_FUNCTION), "SEC_E_UNSUPPORTED_FUNCTION",
     "the server asked for a TLS feature this system does not support"},
    {static_cast<long>(SEC_E_DECRYPT_FAILURE), "SEC_E_DECRYPT_FAILURE", "decryption failed or bad record mac"},
    {static_cast<long>(SEC_E_MESSAGE_ALTERED), "SEC_E_MESSAGE_ALTERED", "a TLS record was altered on the way"},
    {static_cast<long>(SEC_E_INTERNAL_ERROR), "SEC_E_INTERNAL_ERROR", "the system's TLS failed internally"},
    {static_cast<long>(SEC_E_INSUFFICIENT_MEMORY), "SEC_E_INSUFFICIENT_MEMORY", "the system's TLS ran out of memory"},
    {static_cast<long>(SEC_E_NO_CREDENTIALS), "SEC_E_NO_CREDENTIALS", "the system's TLS has no credentials to use"},
    {static_cast<long>(SEC_E_TARGET_UNKNOWN), "SEC_E_TARGET_UNKNOWN",
     "the system's TLS does not accept the server's name"},
    {static_cast<long>(SEC_E_SECPKG_NOT_FOUND), "SEC_E_SECPKG_NOT_FOUND", "the system has no TLS (Schannel) package"},
    {static_cast<long>(SEC_E_CONTEXT_EXPIRED), "SEC_E_CONTEXT_EXPIRED", "the TLS session is closed"},
    {static_cast<long>(SEC_E_INCOMPLETE_MESSAGE), "SEC_E_INCOMPLETE_MESSAGE", "the server's TLS message ended early"},
    // A server's request for a new handshake in the middle of a connection: it could change the
    // peer's identity after its certificate was checked, so it is refused.
    {static_cast<long>(SEC_I_RENEGOTIATE), "SEC_I_RENEGOTIATE",
     "the server asked to renegotiate TLS, which is refused"},
}};

class TSchannelCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "schannel"; }

    std::string message(int value) const override {
        const auto entry = std::find_if(StatusTexts.begin(), StatusTexts.end(),
                                        [&](const TStatusText& known) { return known.status == value; });
        // SEC_E_CONTEXT_EXPIRED, for example, reads "the TLS session is closed
        // (SEC_E_CONTEXT_EXPIRED)".
        if (entry != StatusTexts.end()) return std::string(entry->text) + " (" + entry->name + ")";
        char text[64];
        // The cast prints a negative status as its bit pattern: -1 gives 0xFFFFFFFF. With 34
        // characters before the 8 digits and the closing null, the line takes 43 of the 64 bytes.
        std::snprintf(text, sizeof text, "TLS failed with Schannel status 0x%08lX", static_cast<unsigned long>(value));
        return text;
    }
};

}  // namespace

boost::system::error_code SchannelError(long status) {
    // An error code only points to its category, and categories without an id compare by address,
    // so all codes must share this one object. A status of 0 makes a code that tests as no error;
    // any other, the positive SEC_I_RENEGOTIATE too, tests as a failure.
    static const TSchannelCategory category;
    return {static_cast<int>(status), category};
}

}  // namespace velmora

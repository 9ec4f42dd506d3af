// The Windows build's words for the system's errors: Winsock's numbers.
#include "http/failure_message.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {

namespace {

// Winsock's numbers with one line of English each. Our own table, not the system's texts: those
// follow the user's language, and Wine gives some of them as "Unknown error".
constexpr std::array<std::pair<int, const char*>, 30> WinsockTexts = {{
    {10004, "Interrupted system call."},
    {10013, "Access denied."},
    {10014, "Bad address."},
    {10022, "Invalid argument."},
    {10024, "Too many open files."},
    {10035, "Operation would block."},
    {10036, "Operation now in progress."},
    {10037, "Operation already in progress."},
    {10038, "Socket operation on non-socket."},
    {10040, "Message too long."},
    {10047, "Address family not supported by protocol family."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10050, "Network is down."},
    {10051, "Network is unreachable."},
    {10052, "Net dropped connection or reset."},
    {10053, "Software caused connection abort."},
    {10054, "Connection reset by peer."},
    {10055, "No buffer space available."},
    {10057, "Socket is not connected."},
    {10058, "Cannot send after socket shutdown."},
    {10060, "Connection timed out."},
    {10061, "Connection refused."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10091, "Network subsystem is unavailable."},
    {11001, "Host not found."},
    {11002, "Non-authoritative host not found."},
    {11003, "This is a non-recoverable error."},
    {11004, "Valid name, no data record of requested type."},
}};

}  // namespace

// On Windows the resolver's errors are the system's too (11001 and on), so they come from the
// same table.
std::string SystemFailureMessage(const boost::system::error_code& error) {
    if (error.category() != boost::system::system_category()) return error.message();
    const int number = error.value();
    const auto entry = std::find_if(WinsockTexts.begin(), WinsockTexts.end(),
                                    [number](const auto& text) { return text.first == number; });
    return SocketErrorMessage(number, entry == WinsockTexts.end() ? "Unknown socket error." : entry->second);
}

}  // namespace velmora

// The Windows build has no TLS yet: an https address fails before any connection, plainly.
#include "net/http_client.h"

#include "core/failure.h"
#include "loopback_server.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(HttpsWindows, AnHttpsAddressFailsWithoutConnecting) {
    test::TLoopbackServer server;
    THttpClient client;
    const std::string url = "HTTPS://127.0.0.1:" + std::to_string(server.Port()) + "/v.xml";
    for (const bool head : {true, false}) {
        try {
            head ? client.Head(url) : static_cast<void>(client.Get(url));
            ADD_FAILURE() << "no failure";
        } catch (const TFailure& failure) {
            EXPECT_STREQ(failure.what(), "https addresses are not supported by the Windows build");
        }
    }
    EXPECT_EQ(server.Connections(), 0u);
}

}  // namespace
}  // namespace velmora

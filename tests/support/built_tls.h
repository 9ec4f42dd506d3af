// TLS for tests of the client: the TLS module of this build, loaded on the first https address
// as the program loads the one beside it.
#pragma once

namespace velmora::test {

// Sets the client's TLS loader to this build's module.
void UseBuiltTlsModule();

}  // namespace velmora::test

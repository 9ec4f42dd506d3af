// Signature support for tests on Linux: this build's signature module, loaded when a key is
// configured as the program loads the one beside it.
#pragma once

#include <string>

namespace velmora::test {

// Sets the signature loader to this build's module.
void UseBuiltSignatureModule();

// This build's signature module file.
std::string BuiltSignatureModule();

}  // namespace velmora::test

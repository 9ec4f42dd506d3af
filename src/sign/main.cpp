// The maker's tool velmora-sign: keys, signed descriptors and their check, with the program's crypto.
#include <iostream>

#include "sign/sign_tool.h"
#include "sign/tool_system.h"
#ifndef _WIN32
#include "net/openssl/openssl_signature.h"
#include "net/signature_library.h"
#endif

int main(int argc, char** argv) {
#ifndef _WIN32
    // The tool links libcrypto itself: its checks need no module beside it.
    velmora::SetSignatureLoader(velmora::OpensslSignatureLibrary);
#endif
    return velmora::RunSignTool(velmora::ToolArguments(argc, argv), std::cout, std::cerr);
}

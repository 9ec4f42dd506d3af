// The maker's tool velmora-sign: keys, signed descriptors and their check, with the program's crypto.
#include <iostream>

#include "sign/sign_tool.h"
#include "sign/tool_system.h"

int main(int argc, char** argv) {
    velmora::StartTool();
    return velmora::RunSignTool(velmora::ToolArguments(argc, argv), std::cout, std::cerr);
}

/*
 * Passes filePath on by reference, so GetVersionSimpleWin can fill it in.
 */
#include "platform/getvers.h"

#include "platform/getvers_simple_win.h"

namespace velmora {

std::string GetVersion(std::string& filePath) {
    return GetVersionSimpleWin(filePath);
}

}  // namespace velmora

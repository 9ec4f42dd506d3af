/*
 * Resolves the kernel's /proc/self/exe link to the real file and takes the folder from that.
 */
#include "platform/executable_path.h"

#include <filesystem>

namespace velmora {

std::string ExecutablePath() {
    return std::filesystem::canonical("/proc/self/exe").string();
}

std::string ExecutableFolder() {
    return std::filesystem::path(ExecutablePath()).parent_path().string() + "/";
}

}  // namespace velmora

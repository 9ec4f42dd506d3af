/*
 * Reads version information on Linux, from the program's own memory when the path leads to the
 * running executable, else from the file's ELF section, with one parser for both.
 */
#include "platform/version_info_reader.h"

#include "core/failure.h"
#include "platform/elf_section.h"
#include "platform/own_version_info.h"
#include "platform/version_info_format.h"

#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

// Version information is a few hundred bytes; anything near this is not ours.
constexpr std::size_t MaxVersionInfoSize = 65536;

bool IsRunningExecutable(const std::string& path) {
    std::error_code error;
    // Compares the files, not the path texts, so a symbolic link to the program counts as the
    // program.
    return std::filesystem::equivalent(path, "/proc/self/exe", error);
}

}  // namespace

TVersionInfo ReadVersionInfo(const std::string& path) {
    if (IsRunningExecutable(path)) return ParseVersionInfo(OwnVersionInfoBytes(), path);
    auto bytes = ReadElfSection(path, VersionInfoSectionName(), MaxVersionInfoSize);
    if (!bytes) throw TFailure("\"" + path + "\" has no version information");
    return ParseVersionInfo(*bytes, path);
}

}  // namespace velmora

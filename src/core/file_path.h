// A file's path as the program holds it, UTF-8 text, and as the system's file calls take it. On
// Windows that is UTF-16: a path made from narrow text goes through the C runtime's code page,
// which names no file outside it (Windows before 10 version 1903 has no UTF-8 code page at all).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

std::filesystem::path SystemPath(std::string_view path);

// The path as UTF-8 text again.
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace velmora

// Reading one named section out of an ELF file on disk, every offset checked against the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The bytes of the section called sectionName in the ELF file at path (32 or 64 bit, this
// machine's byte order); empty when the file has no such section.
// Throws TFailure when the file can't be read, is not such an ELF file, is damaged or truncated,
// or when the section is larger than maxSize bytes.
std::optional<std::string> ReadElfSection(const std::string& path, std::string_view sectionName, std::size_t maxSize);

}  // namespace velmora

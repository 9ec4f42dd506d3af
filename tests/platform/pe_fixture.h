// Version resources built in memory, and copies of the running test program carrying them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// A block of a version resource: its key, value and children, laid out on 4-byte boundaries.
// valueLength is written as given (UTF-16 units for text, bytes for binary values).
std::string ResourceBlock(std::string_view key, std::uint16_t type, std::string_view value, std::uint16_t valueLength,
                          const std::vector<std::string>& children);

// VS_VERSIONINFO for file version 1.0.0.0 and product version 0.0.0.0 from the records of
// version_fixture.h.
std::string VersionResource(const std::vector<std::string_view>& records);

// Copies the running program to path with its resources replaced by this version resource, or
// by none when it is empty.
void WriteProgramCopy(const std::string& path, const std::string& versionResource);

}  // namespace velmora::test

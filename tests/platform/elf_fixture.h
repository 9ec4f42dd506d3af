// Small ELF files built in memory, so tests can hold any section, damaged or not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

struct TFixtureSection {
    std::string name;
    std::string bytes;
};

enum class TElfClass { ecElf32, ecElf64 };

// An ELF file of this machine's byte order with the given sections, a table of section names
// after them and the section table last.
std::string ElfImage(const std::vector<TFixtureSection>& sections, TElfClass elfClass = TElfClass::ecElf64);

// Version information in the stored layout: the format record, file version 1.0.0.0, product
// version 0.0.0.0, then the given records; every record ended by NUL.
std::string VersionRecords(const std::vector<std::string_view>& records);

// ElfImage with one ".velmora_version" section holding VersionRecords(records).
std::string ElfWithVersion(const std::vector<std::string_view>& records);

}  // namespace velmora::test

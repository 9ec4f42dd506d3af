/*
 * Builds ELF files as byte strings and stores some of them in a test's folder. One template lays
 * out header, section bytes, names and section table for either class, and ElfImage picks the
 * structures. The version functions wrap NUL-ended records in a section of such an image. Offsets
 * are the image's size at the moment of appending, so the order of the steps is the layout.
 */
#include "elf_fixture.h"
#include "version_fixture.h"

#include <elf.h>

#include <bit>
#include <cstring>

namespace velmora::test {

namespace {

template <typename T>
void Append(std::string& image, const T& value) {
    // Copies the value as it lies in memory, which gives this machine's byte order, the one
    // e_ident declares.
    image.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename Ehdr, typename Shdr>
std::string Image(const std::vector<TFixtureSection>& sections, unsigned char elfClass) {
    // Room for the header, which is copied in last, when the section table's offset and count are
    // known.
    std::string image(sizeof(Ehdr), '\0');
    // Starts with a NUL so that offset 0 is the empty name, used by the null section that heads
    // the table.
    std::string names(1, '\0');
    std::vector<Shdr> headers(1, Shdr{});
    for (const TFixtureSection& section : sections) {
        Shdr header{};
        // Taken before the name is added: ".text" gets 1, and a second section gets 7, after five
        // letters and a NUL.
        header.sh_name = static_cast<decltype(header.sh_name)>(names.size());
        header.sh_type = SHT_PROGBITS;
        header.sh_offset = image.size();
        header.sh_size = section.bytes.size();
        headers.push_back(header);
        names += section.name + '\0';
        image += section.bytes;
    }
    Shdr namesHeader{};
    namesHeader.sh_name = static_cast<decltype(namesHeader.sh_name)>(names.size());
    namesHeader.sh_type = SHT_STRTAB;
    namesHeader.sh_offset = image.size();
    names += std::string(".shstrtab") + '\0';
    // Measured after the table's own name went in, so that name lies within it too.
    namesHeader.sh_size = names.size();
    headers.push_back(namesHeader);
    image += names;
    // Section headers sit at an aligned offset, as the linker places them.
    image.resize((image.size() + alignof(Shdr) - 1) / alignof(Shdr) * alignof(Shdr), '\0');

    Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = elfClass;
    header.e_ident[EI_DATA] = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_REL;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_shoff = image.size();
    header.e_ehsize = sizeof(Ehdr);
    header.e_shentsize = sizeof(Shdr);
    header.e_shnum = static_cast<decltype(header.e_shnum)>(headers.size());
    // The names' header was pushed last: two given sections make four headers, and this is 3.
    header.e_shstrndx = static_cast<decltype(header.e_shstrndx)>(headers.size() - 1);
    for (const Shdr& sectionHeader : headers) Append(image, sectionHeader);
    std::memcpy(image.data(), &header, sizeof header);
    return image;
}

}  // namespace

std::string ElfImage(const std::vector<TFixtureSection>& sections, TElfClass elfClass) {
    if (elfClass == TElfClass::ecElf32) return Image<Elf32_Ehdr, Elf32_Shdr>(sections, ELFCLASS32);
    return Image<Elf64_Ehdr, Elf64_Shdr>(sections, ELFCLASS64);
}

std::string VersionRecords(const std::vector<std::string_view>& records) {
    std::string bytes =
        std::string("velmora-version-info 1") + '\0' + "file-version 1.0.0.0" + '\0' + "product-version 0.0.0.0" + '\0';
    for (std::string_view record : records) {
        bytes += record;
        bytes += '\0';
    }
    return bytes;
}

std::string ElfWithVersion(const std::vector<std::string_view>& records) {
    return ElfImage({{".text", "code"}, {".velmora_version", VersionRecords(records)}});
}

std::string WriteExecutableWithVersion(const TTempFolder& folder, const std::vector<std::string_view>& records) {
    return folder.Write("app", ElfWithVersion(records));
}

std::string WriteExecutableWithoutVersion(const TTempFolder& folder) {
    return folder.Write("plain", ElfImage({{".text", "code"}, {".data", "data"}}));
}

}  // namespace velmora::test

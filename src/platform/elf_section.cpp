/*
 * Finds a section by name in an ELF file and copies its bytes out. ReadElfSection opens the file
 * through TElfFile, checks the magic, byte order and class in the identification bytes, then hands
 * over to FindSection with the 32 or 64 bit structures. FindSection goes from the file header to
 * the section table, from there to the table of names, and last to the wanted section. Offsets and
 * sizes from the file are checked against its size before they are read.
 */
#include "platform/elf_section.h"

#include "core/failure.h"

#include <elf.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace velmora {

namespace {

// Real tables of section names hold a few hundred bytes; a larger one is garbage.
constexpr std::uint64_t MaxNamesSize = 1 << 20;

// The open file with its size; every read is checked against that size.
class TElfFile {
public:
    explicit TElfFile(const std::string& path) : path_(path) {
        // Opening a pipe or a device could wait forever or never end.
        std::error_code error;
        // With an error code status doesn't throw: a missing file passes this check, and the open
        // below reports the reason from errno.
        auto status = std::filesystem::status(path, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) Fail("is not a regular file");
        stream_.open(path, std::ios::binary);
        if (!stream_) throw TFailure("Cannot open \"" + path + "\": " + std::strerror(errno));
        stream_.seekg(0, std::ios::end);
        std::streamoff end = stream_.tellg();
        if (end < 0) Fail("could not be read");
        size_ = static_cast<std::uint64_t>(end);
    }

    [[noreturn]] void Fail(const std::string& reason) const { throw TFailure("\"" + path_ + "\" " + reason); }

    [[noreturn]] void FailDamaged(const std::string& reason) const { Fail("is damaged: " + reason); }

    // Subtracts instead of adding, as offset + length could wrap around. With a size of 100,
    // offset 90 and length 20, 20 exceeds the remaining 10, so the answer is false.
    bool Holds(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

    // Reads length bytes at offset; what names them in the message when they lie beyond the end.
    void Read(std::uint64_t offset, void* target, std::uint64_t length, const std::string& what) {
        if (!Holds(offset, length)) Fail("is truncated or damaged: " + what + " lies beyond its end");
        stream_.seekg(static_cast<std::streamoff>(offset));
        stream_.read(static_cast<char*>(target), static_cast<std::streamsize>(length));
        if (!stream_) Fail("could not be read");
    }

    // T must be a plain structure, as its bytes are overwritten straight from the file, without
    // byte swapping.
    template <typename T>
    T ReadStruct(std::uint64_t offset, const std::string& what) {
        T value;
        Read(offset, &value, sizeof value, what);
        return value;
    }

    std::uint64_t Size() const { return size_; }

private:
    std::string path_;
    std::ifstream stream_;
    std::uint64_t size_ = 0;
};

template <typename Ehdr, typename Shdr>
std::optional<std::string> FindSection(TElfFile& file, std::string_view sectionName, std::size_t maxSize) {
    auto header = file.ReadStruct<Ehdr>(0, "its header");
    if (header.e_shoff == 0) return std::nullopt;
    if (header.e_shentsize != sizeof(Shdr)) file.FailDamaged("its section headers have an unexpected size");

    // Counts too large for the header are kept in the first section header.
    std::uint64_t count = header.e_shnum;
    std::uint64_t namesIndex = header.e_shstrndx;
    if (count == 0 || namesIndex == SHN_XINDEX) {
        auto first = file.ReadStruct<Shdr>(header.e_shoff, "its section table");
        if (count == 0) count = first.sh_size;
        if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
    }
    // Holds comes first so that the subtraction can't wrap; dividing keeps count * sizeof(Shdr)
    // from overflowing and bounds the vector by the file's size. With 1000 bytes left and 64-byte
    // headers, at most 15 sections pass.
    if (!file.Holds(header.e_shoff, 0) || count > (file.Size() - header.e_shoff) / sizeof(Shdr))
        file.Fail("is truncated or damaged: its section table lies beyond its end");
    std::vector<Shdr> sections(count);
    file.Read(header.e_shoff, sections.data(), count * sizeof(Shdr), "its section table");

    // Also catches a count still 0 after the lookup above, so the index below is always in range.
    if (namesIndex >= count) file.FailDamaged("it names no table of section names");
    const Shdr& namesHeader = sections[namesIndex];
    if (namesHeader.sh_size > MaxNamesSize) file.FailDamaged("its table of section names is too large");
    std::string names(namesHeader.sh_size, '\0');
    file.Read(namesHeader.sh_offset, names.data(), names.size(), "its table of section names");

    const std::string what = "its section \"" + std::string(sectionName) + "\"";
    for (const Shdr& section : sections) {
        // c_str() ends every name at the table's end at the latest.
        if (section.sh_name >= names.size() || names.c_str() + section.sh_name != sectionName) continue;
        // Such a section takes no bytes in the file, its size counts memory only; the search goes
        // on to a later one of the same name.
        if (section.sh_type == SHT_NOBITS) continue;
        // Checked before the string is allocated; a section of exactly maxSize bytes still passes.
        if (section.sh_size > maxSize) file.FailDamaged(what + " is larger than " + std::to_string(maxSize) + " bytes");
        std::string bytes(section.sh_size, '\0');
        file.Read(section.sh_offset, bytes.data(), bytes.size(), what);
        return bytes;
    }
    // Differs from a section that is present but empty, which gives an empty string.
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadElfSection(const std::string& path, std::string_view sectionName, std::size_t maxSize) {
    TElfFile file(path);
    unsigned char ident[EI_NIDENT] = {};
    // Asked before Read, so that a file too short for the identification is called no ELF file
    // rather than a truncated one.
    if (!file.Holds(0, sizeof ident)) file.Fail("is not an ELF file");
    file.Read(0, ident, sizeof ident, "its header");
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0) file.Fail("is not an ELF file");
    constexpr unsigned char NativeOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    // The structures are used as they lie in the file, so their numbers would be misread in the
    // other order.
    if (ident[EI_DATA] != NativeOrder) file.Fail("is an ELF file of another byte order");
    switch (ident[EI_CLASS]) {
        case ELFCLASS64:
            return FindSection<Elf64_Ehdr, Elf64_Shdr>(file, sectionName, maxSize);
        case ELFCLASS32:
            return FindSection<Elf32_Ehdr, Elf32_Shdr>(file, sectionName, maxSize);
        default:
            file.Fail("is an ELF file of an unknown class");
    }
}

}  // namespace velmora

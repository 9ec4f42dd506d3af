// Reading a section from ELF files on disk: found, absent, and every kind of damaged file.
#include "platform/elf_section.h"

#include "core/failure.h"
#include "elf_fixture.h"
#include "failure_of.h"
#include "temp_folder.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

namespace velmora {
namespace {

using test::ElfImage;
using test::TElfClass;
using test::TTempFolder;

// The largest section the tests let the reader return; one expected message below spells the
// number out.
constexpr std::size_t Limit = 65536;

// The message of the failure that reading the version section of this file ends in, for the tests
// that compare it word for word.
std::string ReadFailureOf(const std::string& path) {
    return test::FailureOf([&] { ReadElfSection(path, ".velmora_version", Limit); });
}

TEST(ElfSection, FindsTheSectionInBothClasses) {
    TTempFolder folder;
    for (TElfClass elfClass : {TElfClass::ecElf32, TElfClass::ecElf64}) {
        // The length is given because the bytes hold NULs: built from the literal alone, the
        // string would end after "a".
        std::string path = folder.Write(
            "app",
            ElfImage({{".text", "code"}, {".velmora_version", std::string("a\0b\0", 4)}, {".data", "x"}}, elfClass));
        EXPECT_EQ(ReadElfSection(path, ".velmora_version", Limit), std::string("a\0b\0", 4));
        // A name must match whole: neither a beginning of the section's name nor a longer one that
        // starts with it may find it.
        EXPECT_EQ(ReadElfSection(path, ".velmora", Limit), std::nullopt);
        EXPECT_EQ(ReadElfSection(path, ".velmora_version_x", Limit), std::nullopt);
    }
}

TEST(ElfSection, NoSectionTableMeansNoSection) {
    TTempFolder folder;
    std::string image = ElfImage({{".velmora_version", "v"}});
    // In ELF a section table offset of 0 means that the file has no such table, which is a valid
    // file, so the answer is empty and not a failure.
    reinterpret_cast<Elf64_Ehdr*>(image.data())->e_shoff = 0;
    EXPECT_EQ(ReadElfSection(folder.Write("app", image), ".velmora_version", Limit), std::nullopt);
}

TEST(ElfSection, RejectsFilesThatAreNotElf) {
    TTempFolder folder;
    std::string native = ElfImage({{".velmora_version", "v"}});
    std::string otherOrder = native;
    // Only the mark is changed, the numbers stay in this machine's order, so the refusal must come
    // from the mark itself.
    otherOrder[EI_DATA] = otherOrder[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
    std::string otherClass = native;
    // The known classes are 1 for 32 bits and 2 for 64.
    otherClass[EI_CLASS] = 7;
    struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "is not an ELF file"},
        {"#!/bin/sh\necho hello world\n", "is not an ELF file"},
        {std::string(ELFMAG), "is not an ELF file"},
        {otherOrder, "is an ELF file of another byte order"},
        {otherClass, "is an ELF file of an unknown class"},
    };
    // The bare magic is among the cases because its four bytes are right but fall short of the 16
    // of e_ident.
    for (const auto& c : cases) {
        std::string path = folder.Write("file", c.bytes);
        EXPECT_EQ(ReadFailureOf(path), "\"" + path + "\" " + c.reason);
    }
}

TEST(ElfSection, EveryTruncationFailsCleanly) {
    TTempFolder folder;
    std::string image = ElfImage({{".text", "code"}, {".velmora_version", "version"}});
    // The section table ends the image, so every cut loses some of it. The image has 368 bytes: 64
    // of header, 11 of sections, 34 of names, 3 of padding and 256 for four section headers. Sizes
    // 0 to 15 lack e_ident, 16 to 63 lack the full header, and 64 to 367 lack part of the table.
    for (std::size_t size = 0; size < image.size(); ++size) {
        std::string path = folder.Write("cut", image.substr(0, size));
        std::string expected = size < EI_NIDENT ? "is not an ELF file"
                               : size < sizeof(Elf64_Ehdr)
                                   ? "is truncated or damaged: its header lies beyond its end"
                                   : "is truncated or damaged: its section table lies beyond its end";
        EXPECT_EQ(ReadFailureOf(path), "\"" + path + "\" " + expected) << "size " << size;
    }
}

TEST(ElfSection, DamagedTablesFailWithTheirReason) {
    TTempFolder folder;
    const std::string image = ElfImage({{".velmora_version", "version"}});
    auto header = [](std::string& bytes) { return reinterpret_cast<Elf64_Ehdr*>(bytes.data()); };
    // Both helpers point into the string they are given, so the pointers hold only while it is
    // neither resized nor replaced.
    auto section = [&](std::string& bytes, int index) {
        return reinterpret_cast<Elf64_Shdr*>(bytes.data() + header(bytes)->e_shoff) + index;
    };
    struct TDamage {
        void (*apply)(std::string&, Elf64_Ehdr*, Elf64_Shdr*);
        std::string reason;
    };
    // Section 0 is empty, 1 the version, 2 the names.
    const TDamage damages[] = {
        {[](std::string&, Elf64_Ehdr* h, Elf64_Shdr*) { h->e_shentsize = 40; },
         "is damaged: its section headers have an unexpected size"},
        {[](std::string&, Elf64_Ehdr* h, Elf64_Shdr*) { h->e_shoff = ~0ull - 8; },
         "is truncated or damaged: its section table lies beyond its end"},
        {[](std::string&, Elf64_Ehdr* h, Elf64_Shdr*) { h->e_shnum = 60000; },
         "is truncated or damaged: its section table lies beyond its end"},
        {[](std::string&, Elf64_Ehdr* h, Elf64_Shdr*) { h->e_shstrndx = 3; },
         "is damaged: it names no table of section names"},
        {[](std::string&, Elf64_Ehdr*, Elf64_Shdr* s) { s[2].sh_offset = 1u << 30; },
         "is truncated or damaged: its table of section names lies beyond its end"},
        {[](std::string&, Elf64_Ehdr*, Elf64_Shdr* s) { s[2].sh_size = ~0ull; },
         "is damaged: its table of section names is too large"},
        {[](std::string&, Elf64_Ehdr*, Elf64_Shdr* s) { s[1].sh_offset = ~0ull; },
         "is truncated or damaged: its section \".velmora_version\" lies beyond its end"},
        {[](std::string&, Elf64_Ehdr*, Elf64_Shdr* s) { s[1].sh_size = 4096; },
         "is truncated or damaged: its section \".velmora_version\" lies beyond its end"},
        {[](std::string&, Elf64_Ehdr*, Elf64_Shdr* s) { s[1].sh_size = Limit + 1; },
         "is damaged: its section \".velmora_version\" is larger than 65536 bytes"},
    };
    // Several damages probe overflow. The table offset ~0ull - 8 plus three headers of 64 bytes
    // wraps round to 183, which lies inside the 296-byte image, so a plain sum would accept it.
    // Section index 3 is one past the last. A version section of 4096 bytes is within Limit and
    // fails for lying beyond the end, while Limit + 1 must be refused for its size, though it lies
    // beyond the end as well.
    for (const TDamage& damage : damages) {
        std::string bytes = image;
        // The section pointer is worked out before the damage is applied, from an e_shoff that is
        // still good.
        damage.apply(bytes, header(bytes), section(bytes, 0));
        std::string path = folder.Write("damaged", bytes);
        EXPECT_EQ(ReadFailureOf(path), "\"" + path + "\" " + damage.reason);
    }
}

TEST(ElfSection, NamesOutsideTheirTableAndEmptySectionsAreSkipped) {
    TTempFolder folder;
    std::string image = ElfImage({{".velmora_version", "first"}, {".velmora_version", "second"}});
    auto* sections = reinterpret_cast<Elf64_Shdr*>(image.data() + reinterpret_cast<Elf64_Ehdr*>(image.data())->e_shoff);
    // Far beyond the table of names, so this section has no readable name; the search must go on
    // to the second one.
    sections[1].sh_name = 1u << 20;
    EXPECT_EQ(ReadElfSection(folder.Write("a", image), ".velmora_version", Limit), "second");
    // A section of this type takes no bytes in the file. The first is still unnamed, so now
    // neither can answer.
    sections[2].sh_type = SHT_NOBITS;
    EXPECT_EQ(ReadElfSection(folder.Write("b", image), ".velmora_version", Limit), std::nullopt);
}

// Garbage in any byte must end in an answer or a TFailure, never a crash or another exception.
TEST(ElfSection, RandomDamageNeverCrashes) {
    TTempFolder folder;
    const std::string image = ElfImage({{".text", "code"}, {".velmora_version", "version"}});
    // A fixed seed, so a round that fails comes again on the next run.
    std::mt19937 random(20240501);
    std::uniform_int_distribution<std::size_t> position(0, image.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = image;
        // One to four bytes are overwritten, by turns; a position may come twice, and a new byte
        // may equal the old.
        for (int flips = 1 + round % 4; flips > 0; --flips) bytes[position(random)] = static_cast<char>(byte(random));
        std::string path = folder.Write("garbage", bytes);
        // An answer and a TFailure both pass; any other exception leaves the loop and fails the
        // test.
        try {
            ReadElfSection(path, ".velmora_version", Limit);
        } catch (const TFailure&) {
        }
    }
}

TEST(ElfSection, OnlyRegularFilesAreOpened) {
    TTempFolder folder;
    std::string pipe = (folder.Path() / "pipe").string();
    // Opening a pipe that has no writer blocks by default, and /dev/zero has no end, so a reader
    // that did not look at the file's kind first could hang here. The mode lets the owner read, so
    // permission is not what stops it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {folder.Path().string(), pipe, std::string("/dev/zero")})
        EXPECT_EQ(ReadFailureOf(path), "\"" + path + "\" is not a regular file");
}

}  // namespace
}  // namespace velmora

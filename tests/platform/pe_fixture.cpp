#include "pe_fixture.h"

#include "platform/executable_path.h"
#include "platform/wide_text.h"
#include "version_fixture.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace velmora::test {

namespace {

void AppendWord(std::string& bytes, std::uint16_t word) {
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
}

void AppendDword(std::string& bytes, std::uint32_t dword) {
    AppendWord(bytes, static_cast<std::uint16_t>(dword));
    AppendWord(bytes, static_cast<std::uint16_t>(dword >> 16));
}

void Align(std::string& bytes) {
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\0');
}

// ASCII text as NUL-ended UTF-16.
std::string Utf16(std::string_view text) {
    std::string bytes;
    for (char c : text) AppendWord(bytes, static_cast<unsigned char>(c));
    AppendWord(bytes, 0);
    return bytes;
}

std::string TextBlock(std::string_view key, std::string_view text, const std::vector<std::string>& children) {
    return ResourceBlock(key, 1, Utf16(text), static_cast<std::uint16_t>(text.size() + 1), children);
}

// A block that only holds others.
std::string ContainerBlock(std::string_view key, const std::vector<std::string>& children) {
    return ResourceBlock(key, 1, "", 0, children);
}

std::string FixedFileInfo() {
    std::string bytes;
    for (std::uint32_t field :
         {0xFEEF04BDu, 0x00010000u, 0x00010000u, 0u, 0u, 0u, 0x3Fu, 0u, 0x00040004u, 1u, 0u, 0u, 0u})
        AppendDword(bytes, field);
    return bytes;
}

}  // namespace

std::string ResourceBlock(std::string_view key, std::uint16_t type, std::string_view value, std::uint16_t valueLength,
                          const std::vector<std::string>& children) {
    std::string block(6, '\0');
    block += Utf16(key);
    Align(block);
    block += value;
    for (const std::string& child : children) {
        Align(block);
        block += child;
    }
    std::string head;
    AppendWord(head, static_cast<std::uint16_t>(block.size()));
    AppendWord(head, valueLength);
    AppendWord(head, type);
    return block.replace(0, 6, head);
}

std::string VersionResource(const std::vector<std::string_view>& records) {
    std::string translations;
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    for (std::string_view record : records) {
        std::string_view kind = record.substr(0, record.find(' '));
        std::string_view rest = record.substr(kind.size() + 1);
        if (kind == "translation") {
            AppendWord(translations,
                       static_cast<std::uint16_t>(std::stoul(std::string(rest.substr(0, 4)), nullptr, 16)));
            AppendWord(translations,
                       static_cast<std::uint16_t>(std::stoul(std::string(rest.substr(5, 4)), nullptr, 16)));
        } else if (kind == "string-table") {
            tables.push_back({std::string(rest), {}});
        } else if (kind == "entry") {
            std::size_t equals = rest.find('=');
            tables.back().second.push_back(TextBlock(rest.substr(0, equals), rest.substr(equals + 1), {}));
        } else {
            throw std::invalid_argument("unknown version record: " + std::string(record));
        }
    }
    std::vector<std::string> tableBlocks;
    for (const auto& [name, entries] : tables) tableBlocks.push_back(ContainerBlock(name, entries));
    std::vector<std::string> parts{ContainerBlock("StringFileInfo", tableBlocks)};
    if (!translations.empty())
        parts.push_back(ContainerBlock(
            "VarFileInfo",
            {ResourceBlock("Translation", 0, translations, static_cast<std::uint16_t>(translations.size()), {})}));
    std::string fixed = FixedFileInfo();
    return ResourceBlock("VS_VERSION_INFO", 0, fixed, static_cast<std::uint16_t>(fixed.size()), parts);
}

void WriteProgramCopy(const std::string& path, const std::string& versionResource) {
    std::filesystem::copy_file(SystemPath(ExecutablePath()), SystemPath(path),
                               std::filesystem::copy_options::overwrite_existing);
    HANDLE update = BeginUpdateResourceW(WideFromUtf8(path).c_str(), TRUE);
    if (update == nullptr) throw std::runtime_error("cannot update the resources of " + path);
    if (!versionResource.empty() &&
        !UpdateResourceW(update, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                         const_cast<char*>(versionResource.data()), static_cast<DWORD>(versionResource.size()))) {
        EndUpdateResourceW(update, TRUE);
        throw std::runtime_error("cannot write the version resource of " + path);
    }
    if (!EndUpdateResourceW(update, FALSE)) throw std::runtime_error("cannot write the resources of " + path);
}

std::string WriteExecutableWithVersion(const TTempFolder& folder, const std::vector<std::string_view>& records) {
    std::string path = folder.Folder() + "app.exe";
    WriteProgramCopy(path, VersionResource(records));
    return path;
}

std::string WriteExecutableWithoutVersion(const TTempFolder& folder) {
    std::string path = folder.Folder() + "plain.exe";
    WriteProgramCopy(path, "");
    return path;
}

}  // namespace velmora::test

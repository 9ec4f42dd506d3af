/*
 * Builds a proxy configuration as the bytes of a registry value under the current user's key and
 * swaps it in for the life of a scope object. The constructor reads the present value before it
 * writes the new one; the destructor writes the saved bytes back, or deletes the value if none was
 * read. An absent value is an empty optional both ways, so one function sets and restores.
 */
#include "internet_settings_win.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>

namespace velmora::test {

namespace {

constexpr wchar_t ConnectionsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr wchar_t ValueName[] = L"DefaultConnectionSettings";

// Lowest byte first whatever the host's order: 0x46 becomes 46 00 00 00.
void AppendDword(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendText(std::string& bytes, const std::string& text) {
    AppendDword(bytes, static_cast<std::uint32_t>(text.size()));
    bytes += text;
}

std::optional<std::string> ReadValue() {
    DWORD size = 0;
    // Without a buffer the call only reports the size, which the second call needs.
    if (RegGetValueW(HKEY_CURRENT_USER, ConnectionsKey, ValueName, RRF_RT_REG_BINARY, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (RegGetValueW(HKEY_CURRENT_USER, ConnectionsKey, ValueName, RRF_RT_REG_BINARY, nullptr, bytes.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

void WriteValue(const std::optional<std::string>& bytes) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ConnectionsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        throw std::runtime_error("cannot open the Internet settings' key");
    }
    const LSTATUS status =
        bytes ? RegSetValueExW(key, ValueName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes->data()),
                               static_cast<DWORD>(bytes->size()))
              : RegDeleteValueW(key, ValueName);
    RegCloseKey(key);
    // A failed delete passes, as when the value is already absent; a failed write throws.
    if (status != ERROR_SUCCESS && bytes) throw std::runtime_error("cannot write DefaultConnectionSettings");
}

}  // namespace

std::string DefaultConnectionSettings(const TInternetProxySettings& settings) {
    static std::uint32_t counter = 0;
    // A proxy together with a script address gives 1 | 2 | 4 = 7.
    std::uint32_t flags = 1;
    if (!settings.proxy.empty()) flags |= 2;
    if (!settings.scriptAddress.empty()) flags |= 4;
    if (settings.autoDetect) flags |= 8;
    std::string bytes;
    AppendDword(bytes, 0x46);
    AppendDword(bytes, ++counter);
    AppendDword(bytes, flags);
    AppendText(bytes, settings.proxy);
    AppendText(bytes, settings.bypass);
    AppendText(bytes, settings.scriptAddress);
    return bytes;
}

TScopedInternetSettings::TScopedInternetSettings(const TInternetProxySettings& settings) : previous_(ReadValue()) {
    WriteValue(DefaultConnectionSettings(settings));
}

TScopedInternetSettings::~TScopedInternetSettings() {
    // A destructor is noexcept, so an exception leaving it would end the test program.
    try {
        WriteValue(previous_);
    } catch (const std::exception&) {
    }
}

}  // namespace velmora::test

/*
 * Parses the NUL-ended records of the stored version information into a TVersionInfo, or throws a
 * TFailure naming the origin and the damage. ParseVersionInfo walks forward once through a
 * TRecordReader, which holds the unread rest and the number of records taken; peeking with NextIs
 * decides what comes next, and Next or NextOfKind takes it. A record must be taken before
 * FailRecord is called for it, because that names the last one taken. Names and entries are copied
 * into strings, so the result does not depend on the bytes.
 */
#include "platform/version_info_format.h"

#include "core/failure.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace velmora {

namespace {

constexpr std::string_view FormatRecord = "velmora-version-info 1";

std::optional<std::uint16_t> ParseHex4(std::string_view text) {
    std::uint16_t value = 0;
    if (text.size() != 4) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is no hex digit without reporting an error, so
    // the end is checked too: "04G4" would otherwise pass as 0x04.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "0410 04E4"
std::optional<TTranslation> ParseTranslation(std::string_view text) {
    if (text.size() != 9 || text[4] != ' ') return std::nullopt;
    auto language = ParseHex4(text.substr(0, 4));
    auto codePage = ParseHex4(text.substr(5));
    if (!language || !codePage) return std::nullopt;
    return TTranslation{*language, *codePage};
}

// Walks the NUL-ended records, counting them for the failure messages.
class TRecordReader {
public:
    // Keeps a view and a reference only: the bytes and origin must outlive the reader.
    TRecordReader(std::string_view bytes, const std::string& origin) : rest_(bytes), origin_(origin) {}

    [[noreturn]] void Fail(const std::string& reason) const {
        throw TFailure("\"" + origin_ + "\" has damaged version information: " + reason);
    }

    // Names the record taken last: "record 4 " + what.
    [[noreturn]] void FailRecord(const std::string& what) const {
        Fail("record " + std::to_string(number_) + " " + what);
    }

    bool AtEnd() const { return rest_.empty(); }

    // True when the next record is "<kind> ..."; it is not taken.
    bool NextIs(std::string_view kind) const {
        return rest_.starts_with(kind) && rest_.size() > kind.size() && rest_[kind.size()] == ' ';
    }

    // Takes the next record without its NUL.
    std::string_view Next() {
        if (rest_.empty()) Fail("it ends after record " + std::to_string(number_));
        std::size_t nul = rest_.find('\0');
        if (nul == std::string_view::npos) Fail("its last record is not ended");
        std::string_view record = rest_.substr(0, nul);
        rest_.remove_prefix(nul + 1);
        ++number_;
        return record;
    }

    // Takes the next record, which must be "<kind> <payload>", and returns the payload.
    std::string_view NextOfKind(std::string_view kind) {
        // Peeked before Next moves rest_ on, but judged after it, so that the count already
        // includes the record being reported.
        bool isKind = NextIs(kind);
        std::string_view record = Next();
        if (!isKind) FailRecord("is not a \"" + std::string(kind) + "\" record");
        return record.substr(kind.size() + 1);
    }

    TVersionQuad NextQuad(std::string_view kind) {
        TVersionQuad quad{};
        if (!ExtractVersionQuad(NextOfKind(kind), quad))
            FailRecord("is not a \"" + std::string(kind) + "\" record of four dotted numbers");
        return quad;
    }

private:
    std::string_view rest_;
    const std::string& origin_;
    int number_ = 0;
};

}  // namespace

// Stripping stops at one NUL, since that one ends the last record: "a" followed by three NULs
// loses two.
TVersionInfo ParseVersionInfo(std::string_view bytes, const std::string& origin) {
    // The toolchain may pad the section with NUL bytes after the last record.
    while (bytes.ends_with(std::string_view("\0\0", 2))) bytes.remove_suffix(1);
    TRecordReader reader(bytes, origin);
    // The first two tests come before Next so that empty or foreign bytes get this message;
    // comparing the whole record then refuses "velmora-version-info 12", which merely starts the
    // same.
    if (reader.AtEnd() || !bytes.starts_with(FormatRecord) || reader.Next() != FormatRecord)
        reader.Fail("it does not begin with \"" + std::string(FormatRecord) + "\"");

    TVersionInfo info;
    info.fileVersion = reader.NextQuad("file-version");
    info.productVersion = reader.NextQuad("product-version");

    while (reader.NextIs("translation")) {
        auto translation = ParseTranslation(reader.NextOfKind("translation"));
        if (!translation) reader.FailRecord("is not a \"translation\" record of two four-digit hex numbers");
        info.translations.push_back(*translation);
    }

    while (!reader.AtEnd()) {
        if (reader.NextIs("string-table")) {
            info.tables.push_back({std::string(reader.NextOfKind("string-table")), {}});
        } else if (reader.NextIs("entry")) {
            std::string_view entry = reader.NextOfKind("entry");
            if (info.tables.empty()) reader.FailRecord("is an entry outside any string table");
            // The first "=" ends the name: "A=" and "A=b=c" pass, "=b" does not.
            std::size_t equals = entry.find('=');
            if (equals == 0 || equals == std::string_view::npos)
                reader.FailRecord("is not an \"entry\" record of a name, \"=\" and a value");
            info.tables.back().entries.emplace_back(entry);
        } else {
            // Taken so that the message carries its number; a translation after the first table
            // ends up here as well.
            reader.Next();
            reader.FailRecord("is unknown or out of place");
        }
    }
    return info;
}

}  // namespace velmora

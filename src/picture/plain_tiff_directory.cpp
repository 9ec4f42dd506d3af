#include "picture/plain_tiff_directory.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "picture/tiff_storage.h"

namespace velmora {
namespace {

constexpr std::uint16_t TypeShort = 3;
constexpr std::uint16_t TypeLong = 4;

// Tags that only describe the picture: libtiff keeps them, or leaves out one it cannot read, and
// reads the pixels the same either way. Names, dates and the writer; orientation and resolution;
// white point and primaries; XMP, IPTC, Photoshop's, Exif's and the ICC profile's blocks.
constexpr std::uint16_t DescriptiveTags[] = {254,   269,   270,   271,   272,   274,   282,  283, 285,
                                             296,   297,   305,   306,   315,   316,   318,  319, 700,
                                             33432, 33723, 34377, 34665, 34675, 37724, 50341};

// A plain directory has a handful of entries; libtiff itself takes up to 4096.
constexpr std::uint16_t MostEntries = 64;

// The file's fields in its own byte order; nothing for a field past the end.
class TTiffFields {
public:
    TTiffFields(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    std::optional<std::uint32_t> Unsigned(std::uint64_t at, unsigned size) const {
        if (at > bytes_.size() || size > bytes_.size() - at) return std::nullopt;
        std::uint32_t value = 0;
        for (unsigned i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(bytes_[at + (bigEndian_ ? i : size - 1 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }

private:
    std::string_view bytes_;
    bool bigEndian_;
};

struct TEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    // Where the values are: in the entry itself when they fit its four bytes, else where it points.
    std::uint64_t valuesAt = 0;
};

// An entry's values, SHORT or (where longAllowed) LONG; nothing for another type or values past
// the end.
std::optional<std::vector<std::uint32_t>> ValuesOf(const TTiffFields& fields, const TEntry& entry, bool longAllowed) {
    if (entry.type != TypeShort && !(longAllowed && entry.type == TypeLong)) return std::nullopt;
    const unsigned size = entry.type == TypeShort ? 2 : 4;
    // Memory only for values that are there.
    if (entry.count == 0 || !fields.Unsigned(entry.valuesAt + (std::uint64_t{entry.count} - 1) * size, size)) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> values;
    values.reserve(entry.count);
    for (std::uint32_t i = 0; i < entry.count; ++i) {
        const std::optional<std::uint32_t> value = fields.Unsigned(entry.valuesAt + std::uint64_t{i} * size, size);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<std::uint32_t> SingleValueOf(const TTiffFields& fields, const TEntry& entry, bool longAllowed) {
    if (entry.count != 1) return std::nullopt;
    const auto values = ValuesOf(fields, entry, longAllowed);
    if (!values) return std::nullopt;
    return values->front();
}

// One value for every sample, or one for all: libtiff takes per-sample values only when they are
// all the same.
std::optional<std::uint16_t> PerSampleValueOf(const TTiffFields& fields, const TEntry& entry,
                                              std::uint16_t samplesPerPixel) {
    if (entry.count != 1 && entry.count != samplesPerPixel) return std::nullopt;
    const auto values = ValuesOf(fields, entry, false);
    if (!values || std::adjacent_find(values->begin(), values->end(), std::not_equal_to<>()) != values->end()) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(values->front());
}

std::optional<std::vector<TEntry>> EntriesOf(const TTiffFields& fields, std::uint32_t directory) {
    const std::optional<std::uint32_t> count = fields.Unsigned(directory, 2);
    // The entries and the next directory's offset after them must all be there.
    if (!count || *count == 0 || *count > MostEntries ||
        !fields.Unsigned(std::uint64_t{directory} + 2 + 12 * *count, 4)) {
        return std::nullopt;
    }
    std::vector<TEntry> entries;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::uint64_t at = std::uint64_t{directory} + 2 + 12 * std::uint64_t{i};
        TEntry entry{static_cast<std::uint16_t>(*fields.Unsigned(at, 2)),
                     static_cast<std::uint16_t>(*fields.Unsigned(at + 2, 2)), *fields.Unsigned(at + 4, 4), at + 8};
        // Out of order or repeated, libtiff sorts and drops entries its own way.
        if (!entries.empty() && entry.tag <= entries.back().tag) return std::nullopt;
        const std::uint64_t size = entry.type == TypeShort ? 2 : 4;
        if ((entry.type == TypeShort || entry.type == TypeLong) && size * entry.count > 4) {
            entry.valuesAt = *fields.Unsigned(at + 8, 4);
        }
        entries.push_back(entry);
    }
    return entries;
}

unsigned ColourSamplesOf(std::uint16_t photometric) {
    return photometric == TiffRgb ? 3 : 1;
}

}  // namespace

std::uint64_t TPlainTiffDirectory::RowBytes() const {
    return (std::uint64_t{width} * samplesPerPixel * bitsPerSample + 7) / 8;
}

std::uint32_t TPlainTiffDirectory::RowsOfStrip(std::size_t strip) const {
    return std::min<std::uint64_t>(rowsPerStrip, height - std::uint64_t{rowsPerStrip} * strip);
}

std::optional<TPlainTiffDirectory> ReadPlainTiffDirectory(std::string_view bytes) {
    const std::string_view signature = bytes.substr(0, 4);
    if (signature != std::string_view("II*\0", 4) && signature != std::string_view("MM\0*", 4)) return std::nullopt;
    const TTiffFields fields(bytes, bytes[0] == 'M');
    const std::optional<std::uint32_t> first = fields.Unsigned(4, 4);
    if (!first || *first < 8) return std::nullopt;
    const auto entries = EntriesOf(fields, *first);
    if (!entries) return std::nullopt;
    const auto find = [&](std::uint16_t tag) -> const TEntry* {
        const auto found =
            std::find_if(entries->begin(), entries->end(), [&](const TEntry& e) { return e.tag == tag; });
        return found == entries->end() ? nullptr : &*found;
    };
    TPlainTiffDirectory directory;
    std::optional<std::uint32_t> photometric;
    // Read first: per-sample values are counted by it.
    if (const TEntry* entry = find(277)) {
        const auto samples = SingleValueOf(fields, *entry, false);
        if (!samples || *samples == 0 || *samples > 4) return std::nullopt;
        directory.samplesPerPixel = static_cast<std::uint16_t>(*samples);
    }
    std::optional<std::uint16_t> predictor;
    const TEntry* offsets = nullptr;
    const TEntry* byteCounts = nullptr;
    const TEntry* colourMap = nullptr;
    const TEntry* extraSamples = nullptr;
    for (const TEntry& entry : *entries) {
        std::optional<std::uint32_t> value;
        switch (entry.tag) {
            case 256:
            case 257:
                value = SingleValueOf(fields, entry, true);
                if (!value || *value == 0) return std::nullopt;
                (entry.tag == 256 ? directory.width : directory.height) = *value;
                break;
            case 258: {
                const auto bits = PerSampleValueOf(fields, entry, directory.samplesPerPixel);
                if (!bits) return std::nullopt;
                directory.bitsPerSample = *bits;
                break;
            }
            case 259:
                value = SingleValueOf(fields, entry, false);
                if (!value || (*value != TiffUncompressed && *value != TiffLzw && *value != TiffPackBits &&
                               *value != TiffDeflate && *value != TiffOldDeflate)) {
                    return std::nullopt;
                }
                directory.compression = static_cast<std::uint16_t>(*value);
                break;
            case 262:
                photometric = SingleValueOf(fields, entry, false);
                if (!photometric) return std::nullopt;
                break;
            // FillOrder and PlanarConfiguration: only the usual bit order, and samples side by side.
            case 266:
            case 284:
                if (SingleValueOf(fields, entry, false) != 1U) return std::nullopt;
                break;
            case 273:
                offsets = &entry;
                break;
            case 277:
                break;
            case 278:
                value = SingleValueOf(fields, entry, true);
                if (!value || *value == 0) return std::nullopt;
                directory.rowsPerStrip = *value;
                break;
            case 279:
                byteCounts = &entry;
                break;
            case 317:
                value = SingleValueOf(fields, entry, false);
                if (!value) return std::nullopt;
                predictor = static_cast<std::uint16_t>(*value);
                break;
            case 320:
                colourMap = &entry;
                break;
            case 338:
                extraSamples = &entry;
                break;
            // SampleFormat: unsigned integers only.
            case 339:
                if (PerSampleValueOf(fields, entry, directory.samplesPerPixel) != 1U) return std::nullopt;
                break;
            default:
                if (std::find(std::begin(DescriptiveTags), std::end(DescriptiveTags), entry.tag) ==
                    std::end(DescriptiveTags)) {
                    return std::nullopt;
                }
        }
    }
    if (directory.width == 0 || directory.height == 0 || !photometric || offsets == nullptr || byteCounts == nullptr) {
        return std::nullopt;
    }
    directory.photometric = static_cast<std::uint16_t>(*photometric);
    // The predictor is the LZW and Deflate codecs': libtiff applies it to 8- and 16-bit samples, and
    // ignores the tag for the other compressions.
    const bool predicted = directory.compression == TiffLzw || directory.compression == TiffDeflate ||
                           directory.compression == TiffOldDeflate;
    if (predictor && *predictor != 1 &&
        !(*predictor == 2 && predicted && (directory.bitsPerSample == 8 || directory.bitsPerSample == 16))) {
        return std::nullopt;
    }
    // Declared extra samples must be exactly those beyond the colour ones, each unspecified or alpha;
    // libtiff fails the directory for more, or names undeclared ones itself.
    if (extraSamples != nullptr) {
        const auto kinds = ValuesOf(fields, *extraSamples, false);
        if (!kinds || directory.samplesPerPixel <= ColourSamplesOf(directory.photometric) ||
            kinds->size() != directory.samplesPerPixel - ColourSamplesOf(directory.photometric) ||
            std::any_of(kinds->begin(), kinds->end(), [](std::uint32_t kind) { return kind > 2; })) {
            return std::nullopt;
        }
    }
    // A colour map of any other count libtiff leaves out, and then reads the picture as another kind.
    if (colourMap != nullptr) {
        if (colourMap->type != TypeShort || directory.bitsPerSample > 8 ||
            colourMap->count != 3U << directory.bitsPerSample ||
            !fields.Unsigned(colourMap->valuesAt + 2 * (std::uint64_t{colourMap->count} - 1), 2)) {
            return std::nullopt;
        }
        directory.colourMap = true;
    }
    directory.rowsPerStrip =
        directory.rowsPerStrip == 0 ? directory.height : std::min(directory.rowsPerStrip, directory.height);
    const std::uint32_t strips = (directory.height - 1) / directory.rowsPerStrip + 1;
    if (offsets->count != strips || byteCounts->count != strips) return std::nullopt;
    const auto stripOffsets = ValuesOf(fields, *offsets, true);
    const auto stripByteCounts = ValuesOf(fields, *byteCounts, true);
    if (!stripOffsets || !stripByteCounts) return std::nullopt;
    directory.stripOffsets = *stripOffsets;
    directory.stripByteCounts = *stripByteCounts;
    for (std::size_t strip = 0; strip < strips; ++strip) {
        const std::uint64_t offset = directory.stripOffsets[strip];
        const std::uint64_t count = directory.stripByteCounts[strip];
        if (count == 0 || offset > bytes.size() || count > bytes.size() - offset) return std::nullopt;
        // Uncompressed strips of any other size libtiff takes for a writer's mistake and sizes
        // them itself.
        if (directory.compression == TiffUncompressed && count != directory.RowBytes() * directory.RowsOfStrip(strip)) {
            return std::nullopt;
        }
    }
    return directory;
}

}  // namespace velmora

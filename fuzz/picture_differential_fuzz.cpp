// Feeds the same bytes to the check's judgement and to Qt's reader as the window uses it, for each
// format the check reads with its own readers, and TIFF (ours for the plain pictures, libtiff for
// the rest; the first byte picks the format): the two must agree, shown or refused, on every
// input, but where Qt's reader draws bytes past the entry.
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_property.h"
#include "picture/icns_classic_entry.h"
#include "picture/picture_check.h"
#include "picture/picture_limits.h"
#include "picture/tiff_memory_source.h"
#include "toolkit/picture.h"
#include "toolkit/qt/qt_picture_file.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Qt's readers need no display, but its image plugins are found through an application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // libtiff's own messages, for the look at a file's strips before Qt is given it.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    static int argc = 1;
    static char name[] = "picture_differential_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool QtShows(std::string_view bytes, std::string_view format) {
    return !velmora::ReadPicture(velmora::TPicture(std::string(bytes), std::string(format))).isNull();
}

// Whether Qt's reader decodes an entry on past the entry's own bytes: a 16 x 12 one shorter than
// its pixels, or a run-length coded 24-bit one whose codes, read as that reader reads them (four
// zero bytes passed over, each channel until it is full), need more than the block holds. Ours
// refuses such an entry.
bool QtReadsPastAnEntry(std::string_view bytes) {
    constexpr std::pair<std::string_view, std::size_t> Minis[] = {{"icm#", 48}, {"icm4", 96}, {"icm8", 192}};
    constexpr std::pair<std::string_view, std::size_t> Sides[] = {
        {"is32", 16}, {"il32", 32}, {"ih32", 48}, {"it32", 128}};
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = BigEndian32(bytes, at + 4);
        if (length < 8 || length > bytes.size() - at) return false;
        for (const auto& [type, whole] : Minis) {
            if (bytes.substr(at, 4) == type && length - 8 < whole) return true;
        }
        for (const auto& [type, side] : Sides) {
            if (bytes.substr(at, 4) != type || length - 8 == side * side * 4) continue;
            std::string_view data = bytes.substr(at + 8, length - 8);
            if (!data.empty() && data[0] == 0) data.remove_prefix(std::min<std::size_t>(4, data.size()));
            std::size_t read = 0;
            for (int channel = 0; channel < 3; ++channel) {
                for (std::size_t pixel = 0; pixel < side * side;) {
                    if (read >= data.size()) return true;
                    const auto code = static_cast<unsigned char>(data[read++]);
                    const std::size_t run = code < 0x80 ? code + 1U : code - 125U;
                    const std::size_t taken = std::min(run, side * side - pixel);
                    read += code < 0x80 ? taken : 1;
                    pixel += taken;
                }
            }
            if (read > data.size()) return true;
        }
        at += length;
    }
    return false;
}

// Whether Qt's reader may take its entry from past the length an icon file declares, where the
// file has ended; ours takes none from there.
bool QtTakesEntriesPastTheEnd(std::string_view bytes) {
    return bytes.size() >= 8 && BigEndian32(bytes, 4) < bytes.size();
}

// Whether an icon file holds a block shorter than its own header or longer than the bytes left:
// Qt's reader takes the length as it stands (a short one's as 4 GiB less a few bytes) and asks for
// that much memory to read the entry, which fails or reads nothing. Qt isn't given such files;
// ours refuses a block that runs past the end, or is short, within the length the file declares.
bool QtAsksForGigabytes(std::string_view bytes) {
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = BigEndian32(bytes, at + 4);
        if (length < 8 || length > bytes.size() - at) return true;
        at += length;
    }
    return false;
}

// Whether Qt's reader guesses at an icon file where ours follows its blocks, as the Windows build
// has done from the first: a block of a type no icon file has (Qt reads it as an entry by parts of
// its name and length) that isn't a PNG or JPEG 2000 picture, a classic entry of a length its type
// doesn't have (Qt takes its size from the length), or a table of contents that lists other
// blocks than those that follow it (Qt takes each entry where the table puts it).
bool QtGuessesAtTheBlocks(std::string_view bytes) {
    constexpr std::string_view Others[] = {"s8mk", "l8mk", "h8mk", "t8mk", "TOC ", "icnV"};
    std::vector<std::string_view> blocks;
    std::string_view table;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = BigEndian32(bytes, at + 4);
        if (length < 8 || length > bytes.size() - at) break;
        const std::string_view type = bytes.substr(at, 4);
        const std::string_view data = bytes.substr(at + 8, length - 8);
        // A PNG or JPEG 2000 picture as that reader knows one, by its first twelve bytes.
        const bool picture = data.starts_with(std::string_view("\x89PNG\r\n\x1a\n\0\0\0\r", 12)) ||
                             data.starts_with(std::string_view("\0\0\0\x0cjP  \r\n\x87\n", 12));
        if (!picture && velmora::IcnsClassicKind(type) == nullptr &&
            std::find(std::begin(Others), std::end(Others), type) == std::end(Others)) {
            return true;
        }
        // A classic entry of a length its type doesn't have: Qt takes its size from the length.
        const velmora::TIcnsClassicKind* kind = velmora::IcnsClassicKind(type);
        if (!picture && kind != nullptr && !velmora::IsWholeIcnsClassicEntry(*kind, data)) return true;
        if (type == "TOC ") {
            table = data;
        } else {
            blocks.push_back(bytes.substr(at, 8));
        }
        at += length;
    }
    if (table.empty()) return false;
    std::string listed;
    for (const std::string_view block : blocks) listed += block;
    return table != listed.substr(0, table.size()) || table.size() != listed.size();
}

// Whether libtiff, as Qt's reader uses it (without a bound of its own), would take a buffer for
// one strip or tile beyond the bound the window puts on a whole picture: Qt's reader then asks for
// gigabytes, where ours refuses the picture. Qt isn't given such files.
bool QtsLibtiffAsksForGigabytes(std::string_view bytes) {
    velmora::TTiffMemorySource source{bytes};
    using TSource = velmora::TTiffMemorySource;
    TIFF* tiff = TIFFClientOpen("icon", "rh", &source, TSource::Read, TSource::RefuseWrite, TSource::Seek,
                                TSource::CloseNothing, TSource::Size, TSource::MapNothing, TSource::UnmapNothing);
    if (tiff == nullptr) return false;
    const bool gigabytes =
        TIFFSetDirectory(tiff, 0) != 0 &&
        (TIFFIsTiled(tiff) != 0 ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff)) > velmora::PictureMemoryLimit;
    TIFFClose(tiff);
    return gigabytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr std::string_view Formats[] = {"bmp", "ico", "cur", "xpm", "pbm", "pgm", "ppm", "icns", "tiff"};
    // VELMORA_FUZZ_FORMAT holds a run to one format, whatever the first byte.
    static const char* const only = std::getenv("VELMORA_FUZZ_FORMAT");
    const std::string_view format = only != nullptr ? std::string_view(only) : Formats[data[0] % std::size(Formats)];
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data + 1, size - 1));
    const velmora::TPictureVerdict verdict = velmora::JudgePicture(copy.View(), format);
    velmora::fuzz::Check(verdict != velmora::TPictureVerdict::pvForToolkit, "every format here is judged by the check");
    // Where Qt's reader guesses at an icon file, ours follows the file's blocks, either way; where
    // it would ask for gigabytes, it isn't asked.
    if (format == "icns" && (QtAsksForGigabytes(copy.View()) || QtGuessesAtTheBlocks(copy.View()))) return 0;
    if (format == "tiff" && QtsLibtiffAsksForGigabytes(copy.View())) return 0;
    const bool qtShows = QtShows(copy.View(), format);
    if (qtShows != (verdict == velmora::TPictureVerdict::pvShows)) {
        // Qt's reader drawing bytes that aren't the entry's is its fault, as is drawing a file
        // that isn't an icon file at all (without "icns" at its start, which its own check of the
        // content wants, it reads the blocks as raw entries) or an entry past the file's end;
        // refusing them is sound.
        if (format == "icns" && qtShows &&
            (copy.View().substr(0, 4) != "icns" || QtReadsPastAnEntry(copy.View()) ||
             QtTakesEntriesPastTheEnd(copy.View()))) {
            return 0;
        }
        std::fprintf(stderr, "%.*s: Qt's reader %s it, the check %s it\n", static_cast<int>(format.size()),
                     format.data(), qtShows ? "shows" : "refuses", qtShows ? "refuses" : "shows");
        velmora::fuzz::Check(false, "the check judges a picture as Qt's reader reads it");
    }
    return 0;
}

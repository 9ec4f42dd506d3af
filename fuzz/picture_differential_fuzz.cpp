// Feeds the same bytes to the check's judgement and to Qt's reader as the window uses it, for each
// format the check reads with its own readers (the first byte picks the format): the two must
// agree, shown or refused, on every input, but where Qt's reader draws bytes past the entry.
#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "picture/picture_check.h"
#include "toolkit/picture.h"
#include "ui/qt/picture_file.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Qt's readers need no display, but its image plugins are found through an application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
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

// Whether Qt's picture of an icon file depends on bytes past its last block: its icns reader reads
// run-length codes on past the entry they belong to and draws what it finds there, or leaves
// pixels unwritten. The file with more bytes there, its lengths and the block's grown to hold
// them, shows otherwise. Ours refuses such files.
bool QtReadsPastTheEntry(std::string_view bytes) {
    if (bytes.size() < 16 || bytes.substr(0, 4) != "icns" || BigEndian32(bytes, 4) != bytes.size()) return false;
    std::size_t last = 8;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = BigEndian32(bytes, at + 4);
        if (length < 8 || length > bytes.size() - at) return false;
        last = at;
        at += length;
    }
    // Filled twice over, with bytes that differ, so no byte Qt draws from them can match both.
    const QImage before = velmora::ReadPicture(velmora::TPicture(std::string(bytes), "icns"));
    for (const char fill : {'\xff', '\x01'}) {
        constexpr std::uint32_t More = 4096;
        std::string extended = std::string(bytes) + std::string(More, fill);
        for (const std::size_t field : {std::size_t{4}, last + 4}) {
            const std::uint32_t value = BigEndian32(bytes, field) + More;
            for (std::size_t i = 0; i < 4; ++i) extended[field + i] = static_cast<char>(value >> (24 - 8 * i));
        }
        if (before != velmora::ReadPicture(velmora::TPicture(extended, "icns"))) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr std::string_view Formats[] = {"bmp", "ico", "cur", "xpm", "pbm", "pgm", "ppm", "icns"};
    // VELMORA_FUZZ_FORMAT holds a run to one format, whatever the first byte.
    static const char* const only = std::getenv("VELMORA_FUZZ_FORMAT");
    const std::string_view format = only != nullptr ? std::string_view(only) : Formats[data[0] % std::size(Formats)];
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data + 1, size - 1));
    const velmora::TPictureVerdict verdict = velmora::JudgePicture(copy.View(), format);
    velmora::fuzz::Check(verdict != velmora::TPictureVerdict::pvForToolkit, "every format here is judged by the check");
    const bool qtShows = QtShows(copy.View(), format);
    if (qtShows != (verdict == velmora::TPictureVerdict::pvShows)) {
        // Qt's reader drawing bytes that aren't the entry's is its fault; refusing them is sound.
        if (format == "icns" && qtShows && QtReadsPastTheEntry(copy.View())) return 0;
        std::fprintf(stderr, "%.*s: Qt's reader %s it, the check %s it\n", static_cast<int>(format.size()),
                     format.data(), qtShows ? "shows" : "refuses", qtShows ? "refuses" : "shows");
        velmora::fuzz::Check(false, "the check judges a picture as Qt's reader reads it");
    }
    return 0;
}

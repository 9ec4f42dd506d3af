// Feeds the same bytes to the check's judgement and to Qt's reader as the window uses it, for each
// format the check reads with its own readers (the first byte picks the format): the two must
// agree, shown or refused, on every input.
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr std::string_view Formats[] = {"bmp", "ico", "cur", "xpm", "pbm", "pgm", "ppm", "icns"};
    // VELMORA_FUZZ_FORMAT holds a run to one format, whatever the first byte.
    static const char* const only = std::getenv("VELMORA_FUZZ_FORMAT");
    const std::string_view format = only != nullptr ? std::string_view(only) : Formats[data[0] % std::size(Formats)];
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data + 1, size - 1));
    const velmora::TPictureVerdict verdict = velmora::JudgePicture(copy.View(), format);
    velmora::fuzz::Check(verdict != velmora::TPictureVerdict::pvForToolkit, "every format here is judged by the check");
    const bool qtShows =
        !velmora::ReadPicture(velmora::TPicture(std::string(copy.View()), std::string(format))).isNull();
    if (qtShows != (verdict == velmora::TPictureVerdict::pvShows)) {
        std::fprintf(stderr, "%.*s: Qt's reader %s it, the check %s it\n", static_cast<int>(format.size()),
                     format.data(), qtShows ? "shows" : "refuses", qtShows ? "refuses" : "shows");
        velmora::fuzz::Check(false, "the check judges a picture as Qt's reader reads it");
    }
    return 0;
}

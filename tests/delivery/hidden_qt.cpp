#include "hidden_qt.h"

namespace velmora::test {

namespace fs = std::filesystem;

std::vector<std::string> WithoutSystemQt(const fs::path& spare, const std::string& probe,
                                         const std::vector<std::string>& command, const std::string& alsoHidden) {
    // Qt and the libraries that come with Qt alone, which a desktop without Qt lacks; the folder
    // brings each of them. (The others it brings may be needed by the system's own libraries.)
    const std::string hidden =
        "libQt6* qt6 libicu* libdouble-conversion.so.* libpcre2-16.so.* libmd4c.so.* libb2.so.* libxcb-icccm.so.* "
        "libxcb-image.so.* libxcb-keysyms.so.* libxcb-render-util.so.* libxcb-util.so.* libxkbcommon.so.* "
        "libxkbcommon-x11.so.* " +
        alsoHidden;
    // The library folder is covered by a fresh one, made beforehand, linking to everything in it
    // but what is hidden; the original stays reachable for those links through a bind of it. Once
    // the library folder is covered no program could start before the links are in place.
    const std::string script =
        "set -e\n"
        "lib=/usr/lib/x86_64-linux-gnu system=\"$1/system\" links=\"$1/links\"\n"
        "shift\n"
        "mkdir \"$system\" \"$links\"\n"
        "mount --bind \"$lib\" \"$system\"\n"
        "mount -t tmpfs velmora-hidden-qt \"$links\"\n"
        "ln -s \"$system\"/* \"$links\"/\n"
        "(cd \"$links\" && rm -f " +
        hidden +
        ")\n"
        "mount --bind \"$links\" \"$lib\"\n"
        "if [ -d /usr/lib/qt6 ]; then mount -t tmpfs velmora-hidden-qt /usr/lib/qt6; fi\n"
        "if \"$0\"; then echo 'a program linking Qt still starts' >&2; exit 97; fi\n"
        "exec \"$@\"\n";
    std::vector<std::string> full{"unshare", "--mount", "--propagation", "private",     "sh",
                                  "-c",      script,    probe,           spare.string()};
    full.insert(full.end(), command.begin(), command.end());
    return full;
}

}  // namespace velmora::test

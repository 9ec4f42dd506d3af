// The entry of the toolkit module, and the text naming its build.
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/toolkit_module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <type_traits>

namespace {

// A folder laid out with its own Qt runtime (see the install) keeps Qt's plugins in
// velmora-runtime/plugins beside the module. Only those are searched: the system's plugins were
// built for the system's Qt, which may be another version than the one loaded here.
void UsePluginsBesideTheModule() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&UsePluginsBesideTheModule), &info) == 0 || info.dli_fname == nullptr) {
        return;
    }
    const QString plugins =
        QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + "/velmora-runtime/plugins";
    if (QDir(plugins).exists()) QCoreApplication::setLibraryPaths({plugins});
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char velmora_toolkit_build[] = VELMORA_MODULE_BUILD;

extern "C" __attribute__((visibility("default"))) velmora::TToolkit* VELMORA_TOOLKIT_ENTRY() {
    UsePluginsBesideTheModule();
    return new velmora::TQtToolkit();
}

static_assert(std::is_same_v<decltype(VELMORA_TOOLKIT_ENTRY), velmora::TCreateToolkit>,
              "the entry must have the type the program looks it up as");

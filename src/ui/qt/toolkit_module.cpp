// The entry of the toolkit module: the one symbol it exports.
#include "ui/qt/qt_toolkit.h"
#include "toolkit/toolkit_module.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) velmora::TToolkit* velmora_create_toolkit() {
    return new velmora::TQtToolkit();
}

static_assert(std::is_same_v<decltype(velmora_create_toolkit), velmora::TCreateToolkit>,
              "the entry must have the type the program looks it up as");

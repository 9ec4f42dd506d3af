// A part of the program built as a module of its own: a file beside the program, loaded on first
// need, so a run that needs none of it maps none of its libraries. Its entry's name carries the
// build, so a module left over from another build is refused instead of called with a different
// layout.
#pragma once

namespace velmora {

struct TModuleKind {
    const char* purpose;    // what the module gives, as a failure names it: "the window toolkit"
    const char* file;       // its file name, in the program's own folder
    const char* entryName;  // its entry in this build (velmora_module_build, cmake/modules.cmake)
    const char* buildName;  // the text naming a module's build, under a name every build shares
};

}  // namespace velmora

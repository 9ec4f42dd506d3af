// The module's file is taken in whole at build time (VELMORA_TOOLKIT_MODULE names it), so the
// program copied alone into any folder still has its toolkit. Its pages are only read once the
// toolkit is needed.
#include "app/toolkit_module_bytes.h"

asm(".section .rodata.velmora_toolkit_module, \"a\", %progbits\n"
    ".balign 64\n"
    ".globl velmora_toolkit_module_begin\n"
    ".hidden velmora_toolkit_module_begin\n"
    "velmora_toolkit_module_begin:\n"
    ".incbin \"" VELMORA_TOOLKIT_MODULE "\"\n"
    ".globl velmora_toolkit_module_end\n"
    ".hidden velmora_toolkit_module_end\n"
    "velmora_toolkit_module_end:\n"
    ".previous\n");

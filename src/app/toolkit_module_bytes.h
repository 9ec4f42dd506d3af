// The bytes of the window toolkit module, built into the program's read-only data.
#pragma once

extern "C" {
__attribute__((visibility("hidden"))) extern const unsigned char velmora_toolkit_module_begin[];
__attribute__((visibility("hidden"))) extern const unsigned char velmora_toolkit_module_end[];
}

// A stand-in for a system's ICU of another version than the build's: the functions the program
// uses, exported under that version's names (VELMORA_ICU_STAND_IN_SUFFIX, "_99") or plain ones (a
// build of ICU without renaming, suffix ""), each passing its call on to the build's ICU.
#include <unicode/ucnv.h>

#define VELMORA_EXPORTED_AS(name) __asm__(#name VELMORA_ICU_STAND_IN_SUFFIX)

extern "C" {
UConverter* StandInOpen(const char* name, UErrorCode* status) VELMORA_EXPORTED_AS(ucnv_open);
const char* StandInGetName(const UConverter* converter, UErrorCode* status) VELMORA_EXPORTED_AS(ucnv_getName);
int32_t StandInToUChars(UConverter* converter, UChar* target, int32_t capacity, const char* source, int32_t length,
                        UErrorCode* status) VELMORA_EXPORTED_AS(ucnv_toUChars);
void StandInClose(UConverter* converter) VELMORA_EXPORTED_AS(ucnv_close);
}

UConverter* StandInOpen(const char* name, UErrorCode* status) {
    return ucnv_open(name, status);
}

const char* StandInGetName(const UConverter* converter, UErrorCode* status) {
    return ucnv_getName(converter, status);
}

int32_t StandInToUChars(UConverter* converter, UChar* target, int32_t capacity, const char* source, int32_t length,
                        UErrorCode* status) {
    return ucnv_toUChars(converter, target, capacity, source, length, status);
}

void StandInClose(UConverter* converter) {
    ucnv_close(converter);
}

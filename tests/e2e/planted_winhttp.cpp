// A winhttp.dll planted beside the program: were it ever loaded, it would end the program at
// once with exit code 86, before the program could do anything.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) TerminateProcess(GetCurrentProcess(), 86);
    return TRUE;
}

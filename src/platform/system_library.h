// The Windows system's own libraries that are not known DLLs (version.dll, bcrypt.dll, ...), taken
// from the system folder only: Windows would look for one in the program's folder first, where
// anything the user runs may have put a file of that name. Windows only.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

// Makes the system folder the only place that later loads by name look, for the process's own
// loads and the system libraries' alike. Called first thing at start; Windows 7 without its update
// KB2533623 lacks the call, and then only LoadSystemLibrary's own loads are kept to that folder.
void RestrictLibrarySearch();

// The system library name ("winhttp.dll") from the system folder, with the libraries it needs;
// null with the system's error when it cannot be loaded. It stays loaded for the rest of the run.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A system library loaded as it is made; raises TFailure "Unable to load <name>: <path> is missing"
// (or the system's error number, or the function it lacks) when it or a function cannot be had.
class TSystemLibrary {
public:
    explicit TSystemLibrary(const wchar_t* name);

    // The library's function name as a pointer of type F.
    template <typename F>
    F Function(const char* name) const {
        return reinterpret_cast<F>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    std::string name_;
    std::string path_;
    HMODULE handle_;
};

// A table of a system library's functions, loaded on first use and kept for the run; a failed load
// raises and is tried again at the next use.
template <typename TTable>
const TTable& SystemFunctions() {
    static const TTable table;
    return table;
}

}  // namespace velmora

// One entry of a table of a system library's functions: a member typed as the function's
// declaration in the system's header, looked up in the table's member library_ (declared first).
#define VELMORA_SYSTEM_FUNCTION(name) \
    decltype(&::name) name = library_.Function<decltype(&::name)>(#name);

// A library opened at run time, on first need, so a run that never needs it neither maps it nor
// binds its symbols. On Windows a system library, from the system folder only: Windows would look
// in the program's folder first, where anything the user runs may have put a file of that name.
// It stays open for the life of the process: what it made may still be in use.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class TSharedLibrary {
public:
    // file, on Linux: a name the system's loader searches for, or a path; throws TFailure with the
    // loader's reason when it can't be opened. On Windows: a system library's name ("bcrypt.dll");
    // throws TFailure "Unable to load <name>: <path> is missing" (or the system's error number).
    explicit TSharedLibrary(const std::string& file);

    // The same, or none when it can't be opened.
    static std::optional<TSharedLibrary> TryOpen(const std::string& file);

    // The library's symbol name, or nullptr when it has none.
    void* Find(const char* name) const;

    // The library's function name as a pointer of type F; throws TFailure naming the library and
    // the function when it has none ("<file> has no <name>"; on Windows after "Unable to load
    // <name>: <path>").
    template <typename F>
    F Function(const char* name) const {
        return reinterpret_cast<F>(Symbol(name));
    }

private:
    TSharedLibrary(std::string file, void* handle);
    void* Symbol(const char* name) const;

    std::string file_;
    void* handle_;
};

// A table of a library's functions, made on first use and kept for the run; a table whose library
// or functions can't be had throws, and is tried again at the next use.
template <typename TTable>
const TTable& LibraryFunctions() {
    static const TTable table;
    return table;
}

}  // namespace velmora

// One entry of a table of a library's functions: a member typed as the function's declaration in
// the library's header, looked up in the table's member library_ (declared first) as the table is
// made.
#define VELMORA_LIBRARY_FUNCTION(name) decltype(&::name) name = library_.Function<decltype(&::name)>(#name);

// A library opened at run time, on first need, so a run that never needs it neither maps it nor
// binds its symbols. It stays open for the life of the process: what it made may still be in use.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class TSharedLibrary {
public:
    // file: a name the system's loader searches for, or a path. Throws TFailure with the loader's
    // reason when it can't be opened.
    explicit TSharedLibrary(const std::string& file);

    // The same, or none when it can't be opened.
    static std::optional<TSharedLibrary> TryOpen(const std::string& file);

    // The library's symbol name, or nullptr when it has none.
    void* Find(const char* name) const;

    // The library's function name as a pointer of type F; throws TFailure "<file> has no <name>"
    // when it has none.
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

}  // namespace velmora

// One entry of a table of a library's functions: a member typed as the function's declaration in
// the library's header, looked up in the table's member library_ (declared first) as the table is
// made.
#define VELMORA_LIBRARY_FUNCTION(name) decltype(&::name) name = library_.Function<decltype(&::name)>(#name);

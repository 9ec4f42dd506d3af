// A system library opened when a picture of its format is first judged, so a run without such a
// picture never maps it nor binds its symbols.
#pragma once

#include <string>

namespace velmora {

class TSharedLibrary {
public:
    // soname: the library's file name as the build found it. Raises TFailure when it can't be
    // opened. The library stays open for the life of the process.
    explicit TSharedLibrary(const char* soname);

    // The library's function name as a pointer of type F; raises TFailure when it has none.
    template <typename F>
    F Function(const char* name) const {
        return reinterpret_cast<F>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    std::string soname_;
    void* handle_;
};

}  // namespace velmora

// One entry of a table of a library's functions: a member typed as the function's declaration in
// the library's header, looked up in the table's member library_ (declared first) as the table is
// made.
#define VELMORA_LIBRARY_FUNCTION(name) decltype(&::name) name = library_.Function<decltype(&::name)>(#name);

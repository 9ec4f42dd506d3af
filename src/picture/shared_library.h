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

// The function name of library, typed as its declaration in the library's header.
#define VELMORA_LIBRARY_FUNCTION(library, name) (library).Function<decltype(&name)>(#name)

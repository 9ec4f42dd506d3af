#include "app/process_start.h"

#include "platform/library_search.h"

namespace velmora {

// Before anything could load a library by name: the program's folder may hold files named as the
// system's. A closed socket raises no signal, and TLS and signature checks are the system's own.
void StartProcess() {
    RestrictLibrarySearch();
}

}  // namespace velmora

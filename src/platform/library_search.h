// Where Windows looks for a library loaded by name: the system folder only, never the program's
// folder, where anything the user runs may have put a file of that name. Windows only.
#pragma once

namespace velmora {

// Makes the system folder the only place that later loads by name look, for the process's own
// loads and the system libraries' alike. Called first thing at start.
void RestrictLibrarySearch();

// Whether the system has the search flags (Windows 7 has them only with its update KB2533623):
// without them only TSharedLibrary's own loads are kept to the system folder, by full path.
bool HasLibrarySearchFlags();

}  // namespace velmora

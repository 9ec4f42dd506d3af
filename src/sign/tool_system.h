// What the maker's tool needs of the system: its crypto set up, its arguments as UTF-8, and whole
// files read and written by UTF-8 paths.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// Sets up the tool's checks: on Linux the tool links libcrypto itself and needs no module beside it;
// on Windows the system's libraries are then taken from the system folder only.
void StartTool();

// The arguments after the program's name.
std::vector<std::string> ToolArguments(int argc, char** argv);

// Throw TFailure naming the file and the system's reason. A file written is replaced whole, or
// left as it was.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Writes a new file only the user may read (mode 0600 on Linux); throws TFailure when path exists.
void WriteNewPrivateFile(const std::string& path, const std::string& bytes);

}  // namespace velmora

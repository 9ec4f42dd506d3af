// What the process sets up for its system before the application starts: process_start.cpp on
// Linux, process_start_win.cpp on Windows.
#pragma once

namespace velmora {

void StartProcess();

}  // namespace velmora

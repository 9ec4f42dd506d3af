// The error report on screen: a modal message box with the error icon, OK and Cancel, kept above
// other windows.
#pragma once

#include <string>

namespace velmora {

// Shows text as the report titled title, OK the default and Escape for Cancel; returns once it
// is answered. Needs the toolkit running. Every answer ends the program, so none is returned.
void ShowErrorReportBox(const std::string& title, const std::string& text);

}  // namespace velmora

// The text of the error report, the one message box a failure of the check is shown in.
#pragma once

#include <string>

namespace velmora {

// The failure's message with a full stop added when it doesn't end in one (nothing added to an
// empty message); its CR LF line ends become line breaks.
std::string ReportMessage(const std::string& message);

// The whole text of the report: the message, an empty line and the two sentences on the answers.
std::string ErrorReportText(const std::string& message);

}  // namespace velmora

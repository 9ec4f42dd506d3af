/*
 * Shapes a failure's text for both the message box and standard error.
 */
#include "ui/error_report.h"

namespace velmora {

std::string ReportMessage(const std::string& message) {
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Drops only a CR that an LF follows: "A\r\nB" becomes "A\nB.", while a lone CR stays.
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        text += message[i];
    }
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

std::string ErrorReportText(const std::string& message) {
    return ReportMessage(message) +
           "\n\n"
           "Press OK to ignore and risk data corruption.\n"
           "Press Cancel to kill the program.";
}

}  // namespace velmora

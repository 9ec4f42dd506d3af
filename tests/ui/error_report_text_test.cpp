// The error report's text: the failure's message with one full stop, then the two sentences.
#include <gtest/gtest.h>

#include <string>

#include "ui/error_report.h"

namespace velmora {
namespace {

// Compares the report's text as plain strings, with no window or toolkit: first the message as
// ReportMessage tidies it, then the whole text with its two sentences.
TEST(ErrorReport, MessageGetsOneFullStopAndLineBreaksForCrLf) {
    struct TCase {
        std::string message;
        std::string expected;
    };
    // An empty message stays empty, with no lone full stop; one already ending in a full stop gets
    // no second, and only the CR of a CrLf goes.
    const TCase cases[] = {
        {"Unable to open file \"/opt/app/VelmoraConfig.xml\"", "Unable to open file \"/opt/app/VelmoraConfig.xml\"."},
        {"Connection Closed Gracefully.", "Connection Closed Gracefully."},
        {"", ""},
        {"Socket Error # 111\r\nConnection refused.", "Socket Error # 111\nConnection refused."},
        {"Socket Error # 110\r\nConnection timed out", "Socket Error # 110\nConnection timed out."},
        {"HTTP/1.1 404 Not Found", "HTTP/1.1 404 Not Found."},
    };
    for (const TCase& c : cases) EXPECT_EQ(ReportMessage(c.message), c.expected) << c.message;
}

// The message's added full stop comes before the empty line.
TEST(ErrorReport, TextAddsTheTwoSentencesAfterAnEmptyLine) {
    EXPECT_EQ(ErrorReportText("HTTP/1.1 404 Not Found"),
              "HTTP/1.1 404 Not Found.\n"
              "\n"
              "Press OK to ignore and risk data corruption.\n"
              "Press Cancel to kill the program.");
}

}  // namespace
}  // namespace velmora

// The Qt toolkit handed to the application in process, in place of the module the program
// loads, so the tests drive the real widgets on the offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ui/application.h"
#include "toolkit/qt/qt_toolkit.h"

namespace velmora::test {

inline TToolkitSource QtToolkitSource() {
    return [] { return std::make_unique<TQtToolkit>(); };
}

// The application's Qt toolkit, started on first use.
inline TQtToolkit& StartedQtToolkit(TApplication& application) {
    TToolkit* toolkit = application.StartedToolkit();
    EXPECT_NE(toolkit, nullptr) << "the toolkit did not start";
    return dynamic_cast<TQtToolkit&>(*toolkit);
}

}  // namespace velmora::test

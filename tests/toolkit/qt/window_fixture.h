// A main form filled as after a check that found a newer version, with its window built on
// Qt's offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <string>

#include "newer_form.h"
#include "qt_toolkit_source.h"
#include "temp_folder.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "toolkit/qt/main_window.h"

namespace velmora::test {

class WindowFixture : public testing::Test {
protected:
    WindowFixture() {
        application.SetTitle("Velmora");
        test::FillAsAfterANewerCheck(form);
    }

    // Starts the toolkit and builds the window from the fields as they are now.
    TQtMainWindow& Window() { return StartedQtToolkit(application).Window(form); }

    template <typename TWidget = QLabel>
    TWidget* Child(const char* name) {
        auto* child = Window().findChild<TWidget*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TTempFolder folder;
    TApplication application{QtToolkitSource()};
    TMainForm form{application, folder.Folder()};
};

}  // namespace velmora::test

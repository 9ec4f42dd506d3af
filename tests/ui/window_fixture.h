// A main form filled as after a check that found a newer version, with its window built on
// Qt's offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <string>

#include "qt_toolkit_source.h"
#include "temp_folder.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "ui/qt/main_window.h"

namespace velmora::test {

class WindowFixture : public testing::Test {
protected:
    WindowFixture() {
        application.SetTitle("Velmora");
        form.Caption = "Quaderno - Velmora";
        form.ClientHeight = 299;
        form.Lappname = "Quaderno";
        form.Lappdesc = "Keeps your notes in order";
        form.Lappvers = "Versione in uso: 1.1.0.3";
        form.Label7 = "Example Software";
        form.Label8 = "www.example.com";
        form.Lappversavail = "Nuova versione: 1.2.0.0";
        form.Lappwebpage = "Visita https://www.example.com/quaderno/download";
        form.lvelmora = "Velmora (1.0.0.10)";
        form.MemoHTML = "<AppWebPage>https://www.example.com/quaderno/download</AppWebPage>";
    }

    // Starts the toolkit and builds the window from the fields as they are now.
    TMainWindow& Window() { return StartedQtToolkit(application).Window(form); }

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

// A main form whose configuration names a loopback server, with the build's own toolkit counted
// as it is made, for the update check's cases.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/failure.h"
#include "failure_of.h"
#include "loopback_server.h"
#include "temp_folder.h"
#include "toolkit_under_test.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "update_files.h"

namespace velmora::test {

// A toolkit source that fails as the program's does when its module can't be loaded.
inline std::unique_ptr<TToolkit> NoToolkit() {
    throw TFailure("Unable to load the window toolkit: no module here");
}

// What a whole run writes on standard error: the form's creation, then the message loop.
inline std::string StandardErrorOfRun(TApplication& application, TMainForm& form) {
    testing::internal::CaptureStderr();
    application.CreateForm(form);
    application.Run();
    return testing::internal::GetCapturedStderr();
}

class UpdateCheck : public testing::Test {
protected:
    UpdateCheck() { application.SetTitle("Velmora"); }

    std::string Config(const std::string& localVersion, const std::string& icon = "") const {
        return QuadernoConfig(localVersion, server.Url("/quaderno/version.xml?os=linux"), icon);
    }

    void WriteConfig(const std::string& localVersion, const std::string& icon = "") const {
        folder.Write("VelmoraConfig.xml", Config(localVersion, icon));
    }

    std::string FailureOfCheck() {
        return FailureOf([this] { form.FormCreate(); });
    }

    TTempFolder folder;
    TLoopbackServer server;
    // The toolkit the program would have, counted as it is made.
    int toolkitsMade = 0;
    TApplication application{[this] {
        ++toolkitsMade;
        return MakeToolkitUnderTest();
    }};
    TMainForm form{application, folder.Folder()};
};

}  // namespace velmora::test

// The main form's fields as a check that found a newer version leaves them, for the window's
// cases on either toolkit.
#pragma once

#include <string>
#include <vector>

#include "toolkit/languages.h"
#include "toolkit/maker.h"
#include "ui/main_form.h"

namespace velmora::test {

inline void FillAsAfterANewerCheck(TMainForm& form) {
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

// As FillAsAfterANewerCheck, with language's captions and prefixes, as the check writes them.
inline void FillAsAfterANewerCheckIn(TMainForm& form, const TLanguage& language) {
    FillAsAfterANewerCheck(form);
    form.Language = &language;
    form.Lappvers = language.versionInUse + LeftToRightRun("1.1.0.3", language);
    form.Lappversavail = language.newVersion + LeftToRightRun("1.2.0.0", language);
    form.Lappwebpage = language.visit + LeftToRightRun("https://www.example.com/quaderno/download", language);
}

// The window's four links after that check: the control, its caption and what it opens.
struct TLinkAfterANewerCheck {
    const char* link;
    std::string caption;
    std::string opens;
};

inline std::vector<TLinkAfterANewerCheck> LinksAfterANewerCheck() {
    const std::string maker = std::string("http://") + MakerHost;
    return {
        {"Label8", "www.example.com", "http://www.example.com"},
        {"Lappwebpage", "Visita https://www.example.com/quaderno/download",
         "https://www.example.com/quaderno/download"},
        {"lvelmora", "Velmora (1.0.0.10)", maker + "/velmora"},
        {"Label5", MakerHost, maker},
    };
}

}  // namespace velmora::test

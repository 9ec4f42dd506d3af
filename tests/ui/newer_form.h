// The main form's fields as a check that found a newer version leaves them, for the window's
// cases on either toolkit.
#pragma once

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

}  // namespace velmora::test

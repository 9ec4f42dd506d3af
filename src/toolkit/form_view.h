// The main form as the window toolkit sees it: the display fields it shows and the handlers it
// calls. Plain data and virtual handlers only, so a toolkit loaded apart from the program needs
// none of the program's code to build the window.
#pragma once

#include <string>

#include "toolkit/languages.h"
#include "toolkit/main_form_layout.h"
#include "toolkit/maker.h"
#include "toolkit/picture.h"

namespace velmora {

class TFormView {
public:
    // Display fields: the window title, the client height, the picture and the captions.
    std::string Caption = "Velmora";
    int ClientHeight = DesignClientHeight;
    TPicture Image1;
    std::string Lappname = "Velmora";
    std::string Lappdesc = "Software Update notifier";
    std::string Lappvers = "0.0.0.0";
    std::string Label7 = MakerName;
    std::string Label8 = MakerHost;
    std::string Lappversavail = "Verifica in corso...";
    std::string Lappwebpage = "Visita www";
    std::string lvelmora = "Velmora";
    // The language of the captions and of the layout.
    const TLanguage* Language = &DesignLanguage;

    virtual void Button1Click() = 0;
    virtual void LappwebpageClick() = 0;
    virtual void Label8Click() = 0;
    virtual void Label5Click() = 0;
    virtual void lvelmoraClick() = 0;
    virtual void FormCloseQuery(bool& canClose) = 0;

protected:
    TFormView() = default;
    ~TFormView() = default;
    TFormView(const TFormView&) = delete;
    TFormView& operator=(const TFormView&) = delete;
};

}  // namespace velmora

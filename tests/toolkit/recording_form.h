// A form view that notes which of its click handlers ran, to tell which handler a control of the
// window runs: the one the table names, on either toolkit.
#pragma once

#include <string>
#include <vector>

#include "toolkit/form_view.h"

namespace velmora::test {

class TRecordingForm : public TFormView {
public:
    void Button1Click() override { clicked.push_back("Button1Click"); }
    void LappwebpageClick() override { clicked.push_back("LappwebpageClick"); }
    void Label8Click() override { clicked.push_back("Label8Click"); }
    void Label5Click() override { clicked.push_back("Label5Click"); }
    void lvelmoraClick() override { clicked.push_back("lvelmoraClick"); }
    void FormCloseQuery(bool& canClose) override { canClose = true; }

    // The name of the handler onClick is; empty for none.
    static std::string HandlerName(void (TFormView::*onClick)()) {
        if (onClick == nullptr) return "";
        TRecordingForm form;
        (form.*onClick)();
        return form.clicked.front();
    }

    std::vector<std::string> clicked;
};

}  // namespace velmora::test

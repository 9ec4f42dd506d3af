// The main window's logic: its display fields, the update check that fills them, and its event
// handlers. The fields are plain state; the Qt window is built from them only when it is shown.
#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/line_list.h"
#include "net/http_client.h"
#include "ui/main_form_layout.h"
#include "ui/open_url.h"

namespace velmora {

class TApplication;
class TMainWindow;

class TMainForm {
public:
    // folder: where "VelmoraConfig.xml" and the icon are read from, ending in a path separator.
    TMainForm(TApplication& application, std::string folder);
    ~TMainForm();
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Creation handler: height adjustment, the check, the footer caption.
    void FormCreate();

    // The update check: configuration, icon, captions, HEAD and GET of the descriptor, decision.
    void ButtonSendRequestClick();

    std::string GetValueFromTag(std::string_view tagName, std::string_view text) const;

    void Button1Click();
    void LappwebpageClick();
    void Label8Click();
    void Label5Click();
    void lvelmoraClick();
    void FormCloseQuery(bool& canClose);

    // Makes the window visible; the message loop puts it on screen.
    void Show() { visible_ = true; }
    bool Visible() const { return visible_; }

    // The Qt window, built from the fields on first use; needs the toolkit running.
    TMainWindow& Window();

    // The window's texts as lines, for when there is no display to show it on.
    std::string ContentText() const;

    // Replaces the way links open an address.
    void SetOpenUrl(TOpenUrl openUrl) { openUrl_ = std::move(openUrl); }

    // Display fields: the window title, the client height, the picture and the captions.
    std::string Caption = "Velmora";
    int ClientHeight = DesignClientHeight;
    QImage Image1;
    std::string Lappname = "Velmora";
    std::string Lappdesc = "Software Update notifier";
    std::string Lappvers = "0.0.0.0";
    std::string Label7;
    std::string Label8;
    std::string Lappversavail = "Verifica in corso...";
    std::string Lappwebpage = "Visita www";
    std::string lvelmora = "Velmora";

    // The descriptor text, byte for byte, as fetched.
    std::string MemoHTML;

private:
    std::string ConfValue(std::string_view key) const;
    void Open(const std::string& address) const;

    TApplication& application_;
    std::string folder_;
    std::optional<TLineList> Conf;
    THttpClient IdHTTP1;
    TOpenUrl openUrl_ = OpenInBrowser;
    bool visible_ = false;
    std::unique_ptr<TMainWindow> window_;
};

}  // namespace velmora

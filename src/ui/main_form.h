// The main window's logic: its display fields, the update check that fills them, and its event
// handlers. The fields are plain state; the window toolkit builds the window from them only when
// it is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/line_list.h"
#include "http/http_client.h"
#include "toolkit/form_view.h"
#include "ui/open_url.h"

namespace velmora {

class TApplication;

class TMainForm final : public TFormView {
public:
    // folder: where "VelmoraConfig.xml" and the icon are read from, ending in a path separator.
    TMainForm(TApplication& application, std::string folder);
    ~TMainForm();

    // Creation handler: height adjustment, the check, the footer caption.
    void FormCreate();

    // The update check: configuration, icon, captions, HEAD and GET of the descriptor, with a key
    // configured its signature, decision.
    void ButtonSendRequestClick();

    void Button1Click() override;
    void LappwebpageClick() override;
    void Label8Click() override;
    void Label5Click() override;
    void lvelmoraClick() override;
    void FormCloseQuery(bool& canClose) override;

    // Makes the window visible; the message loop puts it on screen.
    void Show() { visible_ = true; }
    bool Visible() const { return visible_; }

    // The window's texts as lines, for when there is no display to show it on.
    std::string ContentText() const;

    // Replaces the way links open an address, which is otherwise the toolkit's.
    void SetOpenUrl(TOpenUrl openUrl) { openUrl_ = std::move(openUrl); }

    // The descriptor text, byte for byte, as fetched; with a key configured its signed part only.
    std::string MemoHTML;

private:
    std::string ConfValue(std::string_view key) const;
    void Open(const std::string& address);

    TApplication& application_;
    std::string folder_;
    std::optional<TLineList> Conf;
    THttpClient IdHTTP1;
    TOpenUrl openUrl_;
    bool visible_ = false;
};

}  // namespace velmora

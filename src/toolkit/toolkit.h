// The window toolkit as the program's logic uses it: the reader of the rare picture formats, the window, the error
// report and the browser. It is had only once one of them is needed; its failures come back as
// text, so none crosses into the program as the toolkit's own exception.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/form_view.h"
#include "toolkit/picture.h"

namespace velmora {

class TToolkit {
public:
    virtual ~TToolkit() = default;

    // Reads picture's bytes with the toolkit's own reader, for the formats the program doesn't
    // judge itself. Needs no display. Returns the reader's reason when they can't be shown, an
    // empty text when they can.
    virtual std::string PictureFailure(const TPicture& picture) = 0;

    // Connects to the display; false when none can be reached. The calls below need it.
    virtual bool Start() = 0;

    // Builds the window from form's fields, shows it centred on the desktop and serves it until
    // Quit or until it is closed.
    virtual void ShowMainForm(TFormView& form) = 0;

    // Shows text in the modal error report titled title: error icon, OK (the default), Cancel.
    // Its lines, broken at LF, are held in the system's own line breaks (CR LF on Windows).
    virtual void ShowErrorReport(const std::string& title, const std::string& text) = 0;

    // Hands address to the desktop's default handler (the browser for a web address).
    virtual void OpenUrl(const std::string& address) = 0;

    // Ends the message loop when it runs.
    virtual void Quit() = 0;
};

// Makes the toolkit the application uses; throws TFailure when it can't be had.
using TToolkitSource = std::function<std::unique_ptr<TToolkit>()>;

}  // namespace velmora

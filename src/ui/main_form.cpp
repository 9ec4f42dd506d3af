/*
 * Runs the update check and answers the window's clicks. The check loads the configuration, fills
 * the display fields, fetches the descriptor and compares its version with the local one; that
 * comparison either marks the form visible or asks the application to end. MemoHTML keeps the
 * descriptor text for the later click on the web page link. Links pass through Open, which takes
 * the replacement handler if one is set and the toolkit otherwise.
 */
#include "ui/main_form.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/failure.h"
#include "core/file_path.h"
#include "core/tagged_text.h"
#include "core/version_quad.h"
#include "signature/signed_descriptor.h"
#include "platform/user_languages.h"
#include "toolkit/maker.h"
#include "ui/app_language.h"
#include "ui/application.h"
#include "ui/link_address.h"
#include "ui/own_version.h"
#include "ui/picture_loader.h"

namespace velmora {

TMainForm::TMainForm(TApplication& application, std::string folder)
    : application_(application), folder_(std::move(folder)) {}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
    ClientHeight = ShownClientHeight;
    ButtonSendRequestClick();
    lvelmora = "Velmora (" + OwnVersion() + ")";
}

void TMainForm::ButtonSendRequestClick() {
    Conf.emplace();
    // Must come first: ConfValue reads Conf, and the captions below need Language.
    Conf->LoadFromFile(folder_ + "VelmoraConfig.xml");
    Language = &ChosenLanguage(ConfValue("AppLanguage"), UserLanguages());

    // With AppIcon empty this is the folder itself, which is no regular file, so Image1 stays as
    // it was; so it does for a missing file, as the error code overload doesn't throw.
    const std::string iconPath = folder_ + ConfValue("AppIcon");
    std::error_code ignored;
    if (std::filesystem::is_regular_file(SystemPath(iconPath), ignored)) Image1 = LoadPicture(iconPath, application_);

    // Kept apart from Lappvers, whose added wording would spoil the version comparison at the end.
    const std::string localAppVers = ConfValue("AppVersLocal");
    Lappname = ConfValue("AppName");
    Lappdesc = ConfValue("AppDesc");
    Lappvers = Language->versionInUse + LeftToRightRun(localAppVers, *Language);
    Label7 = ConfValue("CompanyName");
    Label8 = ConfValue("CompanyWebsite");
    Caption = Lappname + " - Velmora";

    // A key, once configured, must be usable before anything is requested: never a fall-back to unsigned.
    const std::vector<std::string> publicKeys = ConfiguredPublicKeys(ConfValue("AppPublicKey"));

    // The HEAD's answer is not used, but it must succeed before the GET is sent.
    IdHTTP1.Head(ConfValue("AppUrlChk"));
    if (publicKeys.empty()) {
        MemoHTML = IdHTTP1.Get(ConfValue("AppUrlChk"));
    } else {
        // Only the signed bytes are read from here on, so every value shown or opened is signed.
        const std::string body = IdHTTP1.GetBytes(ConfValue("AppUrlChk"));
        const TSignatureTrailer signedParts = SignedParts(body);
        // No result is looked at, so only an exception can stop the check here; it has to run
        // before MemoHTML takes the signed text.
        VerifySignature(signedParts, publicKeys);
        MemoHTML = SignedText(signedParts.signedPart);
        CheckSignedUntil(MemoHTML, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        // Lappname must already hold the configured AppName at this point.
        CheckSignedAppName(MemoHTML, Lappname);
    }

    const std::string remoteAppVers = GetValueFromTag("AppVersAvailable", MemoHTML);
    Lappversavail = Language->newVersion + LeftToRightRun(remoteAppVers, *Language);
    Lappwebpage = Language->visit + LeftToRightRun(GetValueFromTag("AppWebPage", MemoHTML), *Language);

    // Show only sets a flag; the message loop displays the form later.
    if (NewerVersion(remoteAppVers, localAppVers)) {
        Show();
    } else {
        application_.Terminate();
    }
}

void TMainForm::Button1Click() {
    application_.Terminate();
}

void TMainForm::LappwebpageClick() {
    // Read again from MemoHTML because the Lappwebpage caption also carries the translated prefix.
    Open(LinkAddress(GetValueFromTag("AppWebPage", MemoHTML), TLinkSchemes::lsWebOnly));
}

void TMainForm::Label8Click() {
    Open(LinkAddress(Label8, TLinkSchemes::lsAny));
}

void TMainForm::Label5Click() {
    Open(std::string("http://") + MakerHost);
}

void TMainForm::lvelmoraClick() {
    Open(std::string("http://") + MakerHost + "/velmora");
}

// canClose stays true: the window can always be closed.
void TMainForm::FormCloseQuery(bool& /*canClose*/) {}

// An empty field still gives its own blank line, so the text has eight line ends as long as no
// field contains one.
std::string TMainForm::ContentText() const {
    std::string text;
    for (const std::string* line :
         {&Caption, &Lappname, &Lappdesc, &Lappvers, &Label7, &Label8, &Lappversavail, &Lappwebpage}) {
        text += *line + '\n';
    }
    return text;
}

// Conf must be loaded before any call.
std::string TMainForm::ConfValue(std::string_view key) const {
    return GetValueFromTag(key, Conf->Text());
}

// An empty address, LinkAddress's refusal, opens nothing, and neither does a toolkit that can't be
// had.
void TMainForm::Open(const std::string& address) {
    if (address.empty()) return;
    if (openUrl_) {
        openUrl_(address);
    } else if (TToolkit* toolkit = application_.Toolkit()) {
        toolkit->OpenUrl(address);
    }
}

}  // namespace velmora

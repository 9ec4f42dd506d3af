#include "http/winhttp_proxy_settings.h"

#include "core/utf16_text.h"
#include "platform/shared_library.h"
#include "platform/wide_text.h"

#include <windows.h>
#include <winhttp.h>

namespace velmora {

namespace {

// The bound on each step of fetching the configuration script (look-up, connection, sending,
// receiving): a script's server that does not answer must not hold the check up for long.
constexpr int ScriptTimeoutMs = 5000;

// A text of WinHTTP's as UTF-8; empty for none.
std::string TextOf(const wchar_t* text) {
    return text != nullptr ? Utf8FromWide(text) : std::string();
}

// A text WinHTTP allocated, freed with it.
struct TGlobalText {
    wchar_t* text = nullptr;
    ~TGlobalText() {
        if (text) GlobalFree(text);
    }
};

template <typename TFunction>
TFunction* Entry(const TSharedLibrary& library, const char* name) {
    return reinterpret_cast<TFunction*>(library.Find(name));
}

}  // namespace

struct TWinHttpProxySettings::TImpl {
    // From the system folder only: one planted beside the program is never taken. Missing or
    // damaged, every address goes direct: the check must still start.
    std::optional<TSharedLibrary> module;
    decltype(WinHttpOpen)* open = nullptr;
    decltype(WinHttpSetTimeouts)* setTimeouts = nullptr;
    decltype(WinHttpGetProxyForUrl)* getProxyForUrl = nullptr;
    decltype(WinHttpCloseHandle)* closeHandle = nullptr;
    TInternetProxySettings settings;
    HINTERNET session = nullptr;
};

TWinHttpProxySettings::TWinHttpProxySettings() : impl_(std::make_unique<TImpl>()) {
    impl_->module = TSharedLibrary::TryOpen("winhttp.dll");
    if (!impl_->module) return;
    const auto readConfig =
        Entry<decltype(WinHttpGetIEProxyConfigForCurrentUser)>(*impl_->module, "WinHttpGetIEProxyConfigForCurrentUser");
    impl_->open = Entry<decltype(WinHttpOpen)>(*impl_->module, "WinHttpOpen");
    impl_->setTimeouts = Entry<decltype(WinHttpSetTimeouts)>(*impl_->module, "WinHttpSetTimeouts");
    impl_->getProxyForUrl = Entry<decltype(WinHttpGetProxyForUrl)>(*impl_->module, "WinHttpGetProxyForUrl");
    impl_->closeHandle = Entry<decltype(WinHttpCloseHandle)>(*impl_->module, "WinHttpCloseHandle");
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    if (readConfig == nullptr || !readConfig(&config)) return;
    const TGlobalText script{config.lpszAutoConfigUrl}, proxy{config.lpszProxy}, bypass{config.lpszProxyBypass};
    impl_->settings.autoDetect = config.fAutoDetect != FALSE;
    impl_->settings.scriptAddress = TextOf(script.text);
    impl_->settings.proxy = TextOf(proxy.text);
    impl_->settings.bypass = TextOf(bypass.text);
}

TWinHttpProxySettings::~TWinHttpProxySettings() {
    if (impl_->session != nullptr) impl_->closeHandle(impl_->session);
}

const TInternetProxySettings& TWinHttpProxySettings::Settings() const {
    return impl_->settings;
}

std::optional<std::string> TWinHttpProxySettings::AskScript(const std::string& address) {
    TImpl& d = *impl_;
    if (d.open == nullptr || d.getProxyForUrl == nullptr || d.closeHandle == nullptr) return std::nullopt;
    if (d.session == nullptr) {
        d.session = d.open(L"Velmora", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
        if (d.session == nullptr) return std::nullopt;
        if (d.setTimeouts != nullptr) {
            d.setTimeouts(d.session, ScriptTimeoutMs, ScriptTimeoutMs, ScriptTimeoutMs, ScriptTimeoutMs);
        }
    }
    const std::wstring wideAddress = WideFromUtf8(address);
    const std::wstring scriptAddress = WideFromUtf8(d.settings.scriptAddress);
    WINHTTP_AUTOPROXY_OPTIONS options{};
    if (d.settings.autoDetect) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (!scriptAddress.empty()) {
        options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = scriptAddress.c_str();
    }
    if (options.dwFlags == 0) return std::nullopt;
    WINHTTP_PROXY_INFO info{};
    BOOL answered = d.getProxyForUrl(d.session, wideAddress.c_str(), &options, &info);
    // A script behind the user's own sign-in is fetched again with it.
    if (!answered && GetLastError() == ERROR_WINHTTP_LOGIN_FAILURE) {
        options.fAutoLogonIfChallenged = TRUE;
        answered = d.getProxyForUrl(d.session, wideAddress.c_str(), &options, &info);
    }
    if (!answered) return std::nullopt;
    const TGlobalText proxy{info.lpszProxy}, bypass{info.lpszProxyBypass};
    if (info.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY) return std::string();
    return TextOf(proxy.text);
}

}  // namespace velmora

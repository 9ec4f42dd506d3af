// The user's Internet settings and the system's proxy resolver (configuration script, automatic
// detection), through winhttp.dll taken from System32 at run time.
#pragma once

#include "http/internet_proxy_settings.h"

#include <memory>
#include <optional>
#include <string>

namespace velmora {

class TWinHttpProxySettings {
public:
    // Reads the settings. Where winhttp.dll or its functions are missing or the settings cannot be
    // read, they are empty: every address goes direct, as it did before Velmora read them.
    TWinHttpProxySettings();
    ~TWinHttpProxySettings();
    TWinHttpProxySettings(const TWinHttpProxySettings&) = delete;
    TWinHttpProxySettings& operator=(const TWinHttpProxySettings&) = delete;

    const TInternetProxySettings& Settings() const;

    // The resolver's answer for address, as TProxyScript has it: asks the script (or its
    // detection) that the settings name, each time.
    std::optional<std::string> AskScript(const std::string& address);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace velmora

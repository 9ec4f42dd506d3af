// A proxy address as a setting writes it, in curl's forms: "host:port", "http://host:port",
// "[v6]:port", each with an optional "user:password@".
#pragma once

#include "http/proxy.h"

#include <string>
#include <string_view>

namespace velmora {

// The proxy value names: no port means 1080; user and password are percent-decoded. Another
// scheme than http ("socks5://", "https://") or a malformed value throws TFailure with
// UnusableProxySettingMessage(settingName, value).
TProxy ParseProxyAddress(std::string_view settingName, std::string_view value);

// "The proxy setting NAME is not a proxy address Velmora can use: VALUE", with a password in
// VALUE shown as "***".
std::string UnusableProxySettingMessage(std::string_view settingName, std::string_view value);

}  // namespace velmora

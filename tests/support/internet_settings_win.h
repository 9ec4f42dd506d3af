// The Wine prefix's Internet settings for a test, in the binary DefaultConnectionSettings value
// that WinHTTP reads (under the user's Internet Settings\Connections). Tests that set them run
// alone (RUN_SERIAL): every program of the prefix reads them.
#pragma once

#include "http/internet_proxy_settings.h"

#include <optional>
#include <string>

namespace velmora::test {

// The value's bytes for settings: 0x46, a counter, the flags (direct 1, proxy 2, script 4,
// detection 8), then the proxy, bypass and script texts, each after its length.
std::string DefaultConnectionSettings(const TInternetProxySettings& settings);

// Writes settings on construction; puts the value back as it was on destruction.
class TScopedInternetSettings {
public:
    explicit TScopedInternetSettings(const TInternetProxySettings& settings);
    ~TScopedInternetSettings();
    TScopedInternetSettings(const TScopedInternetSettings&) = delete;
    TScopedInternetSettings& operator=(const TScopedInternetSettings&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace velmora::test

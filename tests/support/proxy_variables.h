// The proxy variables as a test sets them, every other one of them unset; the test's own are
// restored afterwards.
#pragma once

#include <cstdlib>
#include <map>
#include <string>

namespace velmora::test {

class TProxyVariables {
public:
    explicit TProxyVariables(const std::map<std::string, std::string>& values) {
        for (const char* name : Names) {
            if (const char* value = std::getenv(name)) saved_[name] = value;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    ~TProxyVariables() {
        for (const char* name : Names) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    TProxyVariables(const TProxyVariables&) = delete;
    TProxyVariables& operator=(const TProxyVariables&) = delete;

    static constexpr const char* Names[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                            "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

private:
    std::map<std::string, std::string> saved_;
};

}  // namespace velmora::test

// A test's stretch under a named C library locale, the one before put back at its end. The
// locales are built for the tests into the build tree (tests/support/CMakeLists.txt), so none
// need be installed on the machine.
#pragma once

#include <string>

namespace velmora::test {

class TScopedLocale {
public:
    explicit TScopedLocale(const std::string& name);
    ~TScopedLocale();
    TScopedLocale(const TScopedLocale&) = delete;
    TScopedLocale& operator=(const TScopedLocale&) = delete;

    // Whether the locale was found and is in effect.
    bool Active() const { return active_; }

private:
    std::string before_;
    bool active_ = false;
};

}  // namespace velmora::test

#include "scoped_locale.h"

#include <clocale>
#include <cstdlib>

namespace velmora::test {

TScopedLocale::TScopedLocale(const std::string& name) : before_(std::setlocale(LC_ALL, nullptr)) {
    // The C library reads LOCPATH at each setlocale; set only for this one, it leaves the locale
    // the test ran under, and its archive, to every other call.
    setenv("LOCPATH", VELMORA_TEST_LOCALES, 1);
    active_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    unsetenv("LOCPATH");
}

TScopedLocale::~TScopedLocale() {
    std::setlocale(LC_ALL, before_.c_str());
}

}  // namespace velmora::test

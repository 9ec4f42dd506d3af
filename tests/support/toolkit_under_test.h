// The build's own window toolkit, made in process as the program would have it: the Qt part on
// Linux, the Win32 part on Windows. For the form-logic cases that both builds share.
#pragma once

#include <memory>

#include "toolkit/toolkit.h"

#ifdef _WIN32
#include <windows.h>

#include "toolkit/win32/win32_toolkit.h"
#else
#include <QCoreApplication>

#include "toolkit/qt/qt_toolkit.h"
#endif

namespace velmora::test {

inline std::unique_ptr<TToolkit> MakeToolkitUnderTest() {
#ifdef _WIN32
    return std::make_unique<TWin32Toolkit>();
#else
    return std::make_unique<TQtToolkit>();
#endif
}

// Whether the toolkit's system was ever reached in this process: a Qt application object, or
// the Win32 form's window class.
inline bool WindowSystemReached() {
#ifdef _WIN32
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), L"VelmoraMainForm", &info) != 0;
#else
    return QCoreApplication::instance() != nullptr;
#endif
}

}  // namespace velmora::test

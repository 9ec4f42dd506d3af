// The few sizes of the main window that its logic needs as well as its layout.
#pragma once

namespace velmora {

inline constexpr int DesignClientWidth = 374;
inline constexpr int DesignClientHeight = 342;
inline constexpr int Panel1Height = 279;
inline constexpr int Panel2Height = 23;
// The client height the window is shown at: Panel1 and the footer's first rows below it.
inline constexpr int ShownClientHeight = Panel1Height + 20;

}  // namespace velmora

// The few sizes of the main window that its logic needs as well as its layout.
#pragma once

namespace velmora {

inline constexpr int DesignClientWidth = 374;
inline constexpr int DesignClientHeight = 342;
inline constexpr int Panel1Height = 279;
inline constexpr int Panel2Height = 23;

}  // namespace velmora

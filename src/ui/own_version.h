// The program's own file version, shown in the footer as "Velmora (<version>)".
#pragma once

#include <string>

namespace velmora {

std::string OwnVersion();

}  // namespace velmora

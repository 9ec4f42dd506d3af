// The one failure the file, picture and network layers throw; only the error report catches it.
#pragma once

#include <stdexcept>

namespace velmora {

class TFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora

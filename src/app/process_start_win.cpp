#include "app/process_start.h"

namespace velmora {

// Nothing to set up on Windows: a closed socket raises no signal, and TLS and signature checks
// are the system's own, linked in.
void StartProcess() {}

}  // namespace velmora

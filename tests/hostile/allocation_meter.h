// Measures what the calling thread allocates through operator new, so that a test can bound the
// memory a hostile peer makes the client take. Linking it replaces the global operator new.
#pragma once

#include <cstddef>

namespace velmora::test {

class TAllocationMeter {
public:
    // Measures from the thread's current level on.
    TAllocationMeter();

    // The most the thread has held at once since construction, beyond its level then, in bytes.
    std::size_t Peak() const;

private:
    long long start_;
};

}  // namespace velmora::test

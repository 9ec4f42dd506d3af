#include <gtest/gtest.h>

#include "failure_of.h"
#include "picture/shared_library.h"

namespace velmora {
namespace {

// The format libraries are opened when a picture of theirs is first judged: one the system lacks
// fails with the loader's reason.
TEST(SharedLibrary, MissingLibraryOrFunctionFailsSayingWhich) {
    EXPECT_EQ(test::FailureOf([] { TSharedLibrary("libvelmora-missing.so.0"); }),
              "libvelmora-missing.so.0: cannot open shared object file: No such file or directory");
    EXPECT_EQ(test::FailureOf([] { TSharedLibrary("libc.so.6").Function<void (*)()>("velmora_nothing"); }),
              "libc.so.6 has no velmora_nothing");
}

}  // namespace
}  // namespace velmora

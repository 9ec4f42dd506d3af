// Libraries opened at run time, and the failures that name them.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include "failure_of.h"

namespace velmora {
namespace {

// A library the system lacks fails with the loader's reason, a function it lacks naming both.
TEST(SharedLibrary, MissingLibraryOrFunctionFailsSayingWhich) {
    EXPECT_EQ(test::FailureOf([] { TSharedLibrary("libvelmora-missing.so.0"); }),
              "libvelmora-missing.so.0: cannot open shared object file: No such file or directory");
    EXPECT_EQ(test::FailureOf([] { TSharedLibrary("libc.so.6").Function<void (*)()>("velmora_nothing"); }),
              "libc.so.6 has no velmora_nothing");
    EXPECT_FALSE(TSharedLibrary::TryOpen("libvelmora-missing.so.0"));
    const std::optional<TSharedLibrary> c = TSharedLibrary::TryOpen("libc.so.6");
    ASSERT_TRUE(c);
    EXPECT_NE(c->Find("strlen"), nullptr);
    EXPECT_EQ(c->Find("velmora_nothing"), nullptr);
}

}  // namespace
}  // namespace velmora

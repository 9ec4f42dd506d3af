// What every fuzz target needs beside the code it feeds: a property that ends the run when it
// breaks, and the input copied to a buffer of exactly its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace velmora::fuzz {

// A broken property is a finding like a crash: libFuzzer keeps the input that broke it.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// Bytes on the heap with nothing after them, so that AddressSanitizer sees a read one past the
// end of a part of the input (libFuzzer's own buffer only guards the end of the whole input).
class TExactCopy {
public:
    explicit TExactCopy(std::string_view bytes) : bytes_(new char[bytes.size()]), size_(bytes.size()) {
        if (size_ != 0) std::memcpy(bytes_.get(), bytes.data(), size_);
    }
    std::string_view View() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace velmora::fuzz

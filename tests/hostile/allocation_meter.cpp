#include "allocation_meter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Per thread: the loopback server's thread allocates and frees its own, unmeasured.
thread_local long long held = 0;
thread_local long long peak = 0;

// Each block carries its size in front, kept at the alignment operator new promises.
constexpr std::size_t HeaderSize = alignof(std::max_align_t);

void* Allocate(std::size_t size) noexcept {
    // With a 16-byte header, a request for 100 bytes takes 116, counts as 100 and hands out the
    // address 16 bytes in.
    auto* block = static_cast<unsigned char*>(std::malloc(size + HeaderSize));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    held += static_cast<long long>(size);
    peak = std::max(peak, held);
    return block + HeaderSize;
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - HeaderSize;
    // Comes off the level of the thread that frees, whichever one allocated.
    held -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
    void* pointer = Allocate(size);
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}

namespace velmora::test {

TAllocationMeter::TAllocationMeter() : start_(held) {
    // The thread has a single peak, so this restarts it for an earlier meter too.
    peak = held;
}

std::size_t TAllocationMeter::Peak() const {
    // From a level of 1000, a rise to 1600 and a fall to 1200 give 600.
    return static_cast<std::size_t>(std::max(0LL, peak - start_));
}

}  // namespace velmora::test

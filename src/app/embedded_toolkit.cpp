/*
 * Copies the module bytes linked into the program to an in-memory file, has the dynamic loader
 * open that file, and calls the entry it finds there to make the toolkit. A step that the system
 * refuses ends in a TFailure with one shared opening.
 */
#include "app/embedded_toolkit.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/toolkit_module_bytes.h"
#include "core/failure.h"
#include "toolkit/toolkit_module.h"

namespace velmora {
namespace {

[[noreturn]] void Fail(const std::string& reason) {
    throw TFailure("Unable to load the window toolkit: " + reason);
}

// Call it straight after the failed step, before another call can change errno.
[[noreturn]] void FailWithErrno(const char* step) {
    Fail(std::string(step) + ": " + std::strerror(errno));
}

// A file descriptor, closed when it goes.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same descriptor twice.
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return fd_; }

private:
    int fd_;
};

void WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            FailWithErrno("write");
        }
        // write may take only part: after 4096 of 10000 bytes, the next round offers the remaining
        // 5904.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

std::unique_ptr<TToolkit> LoadEmbeddedToolkit() {
    // Close-on-exec: a browser started from a link must not inherit it.
    const TFileDescriptor file(memfd_create("velmora-toolkit", MFD_CLOEXEC));
    if (file.Get() < 0) FailWithErrno("memfd_create");
    WriteAll(file.Get(), velmora_toolkit_module_begin,
             static_cast<std::size_t>(velmora_toolkit_module_end - velmora_toolkit_module_begin));

    // dlopen wants a path, and this one reaches the nameless file while the descriptor is open: 5
    // gives "/proc/self/fd/5".
    const std::string path = "/proc/self/fd/" + std::to_string(file.Get());
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) Fail(dlerror());
    void* entry = dlsym(module, CreateToolkitName);
    if (entry == nullptr) Fail(dlerror());
    return std::unique_ptr<TToolkit>(reinterpret_cast<TCreateToolkit*>(entry)());
}

}  // namespace velmora

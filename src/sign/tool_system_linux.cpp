#include "sign/tool_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/failure.h"
#include "signature/openssl/openssl_signature.h"
#include "signature/signature_library.h"

namespace velmora {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
    throw TFailure(std::string("Unable to ") + what + " \"" + path + "\": " + std::strerror(error));
}

}  // namespace

void StartTool() {
    SetSignatureLoader(OpensslSignatureLibrary);
}

std::vector<std::string> ToolArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail("read", path, errno);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) Fail("read", path, errno);
    return bytes;
}

// Written beside it first, then put in its place: a failed write leaves the old file whole.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::string written = path + ".velmora-sign-new";
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
            const int error = errno;
            std::remove(written.c_str());
            Fail("write", written, error);
        }
    }
    if (std::rename(written.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(written.c_str());
        Fail("write", path, error);
    }
}

void WriteNewPrivateFile(const std::string& path, const std::string& bytes) {
    // O_EXCL: an existing key is never overwritten, not even through a link.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        if (errno == EEXIST) throw TFailure("\"" + path + "\" exists already: a key file is never overwritten");
        Fail("write", path, errno);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = write(file, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) {
            const int error = errno;
            close(file);
            Fail("write", path, error);
        }
        written += static_cast<std::size_t>(step);
    }
    if (close(file) != 0) Fail("write", path, errno);
}

}  // namespace velmora

#include "weston.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <regex>
#include <stdexcept>
#include <vector>

namespace velmora::test {

namespace {

sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int Connect(const std::string& path) {
    const sockaddr_un address = Address(path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// Passes what is readable on from to to, with the descriptors that came with it; false once
// from is closed. The bytes are handed to see before they go.
template <typename TSee>
bool Pass(int from, int to, TSee see) {
    char bytes[4096];
    alignas(cmsghdr) char control[CMSG_SPACE(28 * sizeof(int))];
    iovec io{bytes, sizeof bytes};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = recvmsg(from, &message, MSG_CMSG_CLOEXEC);
    if (size <= 0) return false;
    std::vector<int> fds;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        const auto* data = reinterpret_cast<const int*>(CMSG_DATA(header));
        fds.insert(fds.end(), data, data + count);
    }
    see(bytes, static_cast<std::size_t>(size));
    io.iov_len = static_cast<std::size_t>(size);
    message.msg_flags = 0;
    if (fds.empty()) {
        message.msg_control = nullptr;
        message.msg_controllen = 0;
    } else {
        message.msg_controllen = CMSG_SPACE(fds.size() * sizeof(int));
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(fds.size() * sizeof(int));
        std::memcpy(CMSG_DATA(header), fds.data(), fds.size() * sizeof(int));
    }
    const bool sent = sendmsg(to, &message, MSG_NOSIGNAL) == size;
    for (int fd : fds) close(fd);
    return sent;
}

}  // namespace

TWeston::TWeston() : runtime_(folder_.Path().string()) {
    weston_ = std::make_unique<TChildProcess>(
        std::vector<std::string>{"weston", "--backend=headless-backend.so", "--no-config",
                                 std::string("--socket=") + Socket, "--log=" + folder_.Folder() + "log",
                                 "--logger-scopes=log,proto"},
        TEnvironment{{"XDG_RUNTIME_DIR", runtime_}, {"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", std::nullopt}},
        folder_.Folder() + "out", folder_.Folder() + "err");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const int fd = Connect(folder_.Folder() + Socket);
        if (fd >= 0) {
            close(fd);
            return;
        }
        if (weston_->Wait(std::chrono::milliseconds(20)) || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("weston did not start: " + FileText(folder_.Folder() + "err") + Log());
        }
    }
}

std::string TWeston::Log() const {
    return FileText(folder_.Folder() + "log");
}

std::optional<std::uint32_t> ShownToplevel(const std::string& log, const std::string& title) {
    // Each step names the objects of the one before, within one client's lines.
    std::smatch found;
    const std::regex titled("client (\\w+) rq xdg_toplevel@(\\d+)\\.set_title\\(\"" + title + "\"\\)");
    if (!std::regex_search(log, found, titled)) return std::nullopt;
    const std::string client = found[1];
    const std::string toplevel = found[2];
    const std::regex made("client " + client + " rq xdg_surface@(\\d+)\\.get_toplevel\\(new id xdg_toplevel@" +
                          toplevel + "\\)");
    if (!std::regex_search(log, found, made)) return std::nullopt;
    const std::regex surface("client " + client + " rq xdg_wm_base@\\d+\\.get_xdg_surface\\(new id xdg_surface@" +
                             std::string(found[1]) + ", wl_surface@(\\d+)\\)");
    if (!std::regex_search(log, found, surface)) return std::nullopt;
    const std::regex entered("client " + client + " ev wl_surface@" + std::string(found[1]) + "\\.enter\\(wl_output@");
    if (!std::regex_search(log, entered)) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(toplevel));
}

TWaylandPassThrough::TWaylandPassThrough(const std::string& runtimeFolder, const std::string& name,
                                         const std::string& compositor)
    : compositor_(runtimeFolder + "/" + compositor) {
    const sockaddr_un address = Address(runtimeFolder + "/" + name);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot listen on " + runtimeFolder + "/" + name);
    }
    thread_ = std::thread([this] { Serve(); });
}

TWaylandPassThrough::~TWaylandPassThrough() {
    close(wake_[1]);
    thread_.join();
    close(wake_[0]);
    close(listener_);
}

void TWaylandPassThrough::Close(std::uint32_t toplevel) {
    {
        const std::lock_guard lock(mutex_);
        closing_ = toplevel;
    }
    const char wake = 1;
    (void)!write(wake_[1], &wake, 1);
}

void TWaylandPassThrough::Serve() {
    // One client after another (the program tries the socket before Qt connects), until the
    // write side of the wake is closed.
    pollfd waiting[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (poll(waiting, 2, -1) > 0 && (waiting[0].revents & POLLIN) != 0) {
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int server = Connect(compositor_);
        const bool ended = Relay(client, server);
        if (client >= 0) close(client);
        if (server >= 0) close(server);
        if (ended) return;
    }
}

bool TWaylandPassThrough::Relay(int client, int server) {
    // Where the compositor's stream stands: an event is 8 header bytes (object, size << 16 |
    // opcode), then the rest of its size.
    char header[8];
    std::size_t headerHave = 0;
    std::size_t bodyLeft = 0;
    const auto seeEvents = [&](const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size;) {
            if (bodyLeft > 0) {
                const std::size_t take = std::min(bodyLeft, size - i);
                bodyLeft -= take;
                i += take;
                continue;
            }
            header[headerHave++] = bytes[i++];
            if (headerHave == sizeof header) {
                std::uint32_t word;
                std::memcpy(&word, header + 4, 4);
                bodyLeft = (word >> 16) - sizeof header;
                headerHave = 0;
            }
        }
    };
    const auto closeWhenDue = [&] {
        const std::lock_guard lock(mutex_);
        if (!closing_ || headerHave != 0 || bodyLeft != 0) return;
        // xdg_toplevel event 1, close, has no arguments.
        const std::uint32_t event[2] = {*closing_, (8u << 16) | 1u};
        (void)!send(client, event, sizeof event, MSG_NOSIGNAL);
        closing_.reset();
    };

    pollfd ends[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (client >= 0 && server >= 0 && poll(ends, 3, -1) >= 0) {
        if ((ends[2].revents & POLLHUP) != 0) return true;
        if ((ends[2].revents & POLLIN) != 0) {
            char wake;
            (void)!read(wake_[0], &wake, 1);
        }
        if ((ends[0].revents & (POLLIN | POLLHUP)) != 0 && !Pass(client, server, [](const char*, std::size_t) {})) break;
        if ((ends[1].revents & (POLLIN | POLLHUP)) != 0 && !Pass(server, client, seeEvents)) break;
        closeWhenDue();
    }
    return false;
}

}  // namespace velmora::test

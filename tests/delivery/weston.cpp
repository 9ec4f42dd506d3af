/*
 * Runs a headless weston for tests, reads from its protocol log whether a window is on screen, and
 * relays a client's Wayland traffic so that a close event can be slipped into it. The TWeston
 * constructor returns once the compositor's socket accepts connections. ShownToplevel follows a
 * titled window through the log text, and the id it yields goes to TWaylandPassThrough::Close,
 * which leaves it in closing_ under mutex_ and wakes the relay thread through a pipe. That thread
 * runs Serve, Relay and Pass, and writes the event between two of the compositor's messages.
 */
#include "weston.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace velmora::test {

namespace {

sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, since the copy below includes the
    // terminating zero.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Returns a connected descriptor that the caller must close, or -1 when nothing accepts at path.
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
        // cmsg_len counts the control header as well as the data: with a 16-byte header, two
        // descriptors make 24, and (24 - 16) / 4 gives 2.
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        const auto* data = reinterpret_cast<const int*>(CMSG_DATA(header));
        fds.insert(fds.end(), data, data + count);
    }
    see(bytes, static_cast<std::size_t>(size));
    // The same message is sent on, so its length shrinks from the buffer's size to what was really
    // read.
    io.iov_len = static_cast<std::size_t>(size);
    message.msg_flags = 0;
    if (fds.empty()) {
        message.msg_control = nullptr;
        message.msg_controllen = 0;
    } else {
        // Descriptors gathered from several control headers go out under a single one, built in
        // the same buffer.
        message.msg_controllen = CMSG_SPACE(fds.size() * sizeof(int));
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(fds.size() * sizeof(int));
        std::memcpy(CMSG_DATA(header), fds.data(), fds.size() * sizeof(int));
    }
    const bool sent = sendmsg(to, &message, MSG_NOSIGNAL) == size;
    // recvmsg gave this process its own copies and sendmsg duplicates them for the receiver, so
    // they are closed whether or not the send worked.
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
        // A successful connection, not the mere presence of the socket file, shows that weston is
        // ready.
        const int fd = Connect(folder_.Folder() + Socket);
        if (fd >= 0) {
            close(fd);
            return;
        }
        // Wait doubles as the pause between attempts and notices at once when weston has ended,
        // instead of using up the ten seconds.
        if (weston_->Wait(std::chrono::milliseconds(20)) || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("weston did not start: " + ReadWholeFile(folder_.Folder() + "err") + Log());
        }
    }
}

std::string TWeston::Log() const {
    return ReadWholeFile(folder_.Folder() + "log");
}

namespace {

// The first line of the log from client (its address) holding needle; empty when there is none.
std::string LineWith(const std::string& log, const std::string& client, const std::string& needle) {
    for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
        const std::size_t start = log.rfind('\n', at) + 1;  // 0 on the first line
        const std::string line = log.substr(start, log.find('\n', at) - start);
        // The space after the address keeps one client from matching another whose address merely
        // begins with the same characters.
        if (client.empty() || line.find("client " + client + " ") != std::string::npos) return line;
    }
    return {};
}

// The text of line between before and after; empty when either is missing.
std::string Between(const std::string& line, const std::string& before, const std::string& after) {
    const std::size_t start = line.find(before);
    if (start == std::string::npos) return {};
    const std::size_t end = line.find(after, start + before.size());
    return end == std::string::npos ? std::string() : line.substr(start + before.size(), end - start - before.size());
}

}  // namespace

// Walks back from the title to the surface: if xdg_toplevel@9 set the title, the line creating it
// names, say, xdg_surface@8, and the line creating that names wl_surface@5. The window counts as
// shown once wl_surface@5 has entered an output. Object ids repeat between clients, hence the
// filter on the client found first.
std::optional<std::uint32_t> ShownToplevel(const std::string& log, const std::string& title) {
    // Each step names the objects of the one before, within one client's lines.
    const std::string titled = LineWith(log, "", ".set_title(\"" + title + "\")");
    const std::string client = Between(titled, "client ", " ");
    const std::string toplevel = Between(titled, "rq xdg_toplevel@", ".set_title");
    if (client.empty() || toplevel.empty()) return std::nullopt;
    const std::string xdgSurface = Between(LineWith(log, client, ".get_toplevel(new id xdg_toplevel@" + toplevel + ")"),
                                           "rq xdg_surface@", ".get_toplevel");
    if (xdgSurface.empty()) return std::nullopt;
    const std::string surface =
        Between(LineWith(log, client, ".get_xdg_surface(new id xdg_surface@" + xdgSurface + ", wl_surface@"),
                "wl_surface@", ")");
    if (surface.empty() || LineWith(log, client, " ev wl_surface@" + surface + ".enter(wl_output@").empty()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(toplevel));
}

TWaylandPassThrough::TWaylandPassThrough(const std::string& runtimeFolder, const std::string& name,
                                         const std::string& compositor)
    : compositor_(runtimeFolder + "/" + compositor) {
    const sockaddr_un address = Address(runtimeFolder + "/" + name);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The socket is listening before the constructor returns, so a client started right afterwards
    // can connect even if the thread has not reached accept4 yet.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot listen on " + runtimeFolder + "/" + name);
    }
    thread_ = std::thread([this] { Serve(); });
}

TWaylandPassThrough::~TWaylandPassThrough() {
    // Closing the write end raises POLLHUP on the read end, which ends Serve or Relay. The other
    // descriptors stay open until the join because the thread still polls them.
    close(wake_[1]);
    thread_.join();
    close(wake_[0]);
    close(listener_);
}

// toplevel is an object id of the client being relayed, so call this while that client is
// connected.
void TWaylandPassThrough::Close(std::uint32_t toplevel) {
    {
        const std::lock_guard lock(mutex_);
        closing_ = toplevel;
    }
    // The relay may be blocked in poll with no traffic; this byte makes it look at closing_, which
    // is already set by now.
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
        // When the compositor can't be reached, server is -1 and Relay returns false at once, so
        // the client is dropped and the next one awaited.
        const bool ended = Relay(client, server);
        if (client >= 0) close(client);
        if (server >= 0) close(server);
        if (ended) return;
    }
}

// True means the pass-through is being destroyed and Serve must stop; false means that one side
// hung up or a transfer failed, and another client may follow.
bool TWaylandPassThrough::Relay(int client, int server) {
    // Where the compositor's stream stands: an event is 8 header bytes (object, size << 16 |
    // opcode), then the rest of its size.
    char header[8];
    std::size_t headerHave = 0;
    std::size_t bodyLeft = 0;
    // A read can end anywhere, even inside a header, so the position is kept from one call to the
    // next.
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
                // The size includes the header: a 12-byte event leaves 4 bytes to skip, and an
                // 8-byte one leaves none.
                bodyLeft = (word >> 16) - sizeof header;
                headerHave = 0;
            }
        }
    };
    const auto closeWhenDue = [&] {
        const std::lock_guard lock(mutex_);
        // Bytes inserted inside an event would be taken for part of it and garble the rest of the
        // stream, so the request stays pending until the position is at a boundary.
        if (!closing_ || headerHave != 0 || bodyLeft != 0) return;
        // xdg_toplevel event 1, close, has no arguments.
        const std::uint32_t event[2] = {*closing_, (8u << 16) | 1u};
        (void)!send(client, event, sizeof event, MSG_NOSIGNAL);
        closing_.reset();
    };

    pollfd ends[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (client >= 0 && server >= 0 && poll(ends, 3, -1) >= 0) {
        // Checked before POLLIN, since an unread wake byte can be reported together with the
        // hang-up.
        if ((ends[2].revents & POLLHUP) != 0) return true;
        if ((ends[2].revents & POLLIN) != 0) {
            char wake;
            (void)!read(wake_[0], &wake, 1);
        }
        // Requests pass through unexamined, as nothing is inserted in that direction.
        if ((ends[0].revents & (POLLIN | POLLHUP)) != 0 && !Pass(client, server, [](const char*, std::size_t) {}))
            break;
        if ((ends[1].revents & (POLLIN | POLLHUP)) != 0 && !Pass(server, client, seeEvents)) break;
        // Runs after each round, so a close held back by a half-sent event goes out once the
        // remainder has been relayed.
        closeWhenDue();
    }
    return false;
}

}  // namespace velmora::test

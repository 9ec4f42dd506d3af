// Runs one command and measures it from outside: wall time to exit, or, with --window, the time
// until its first top-level window is mapped and then drawn into on the X display; and its peak RSS.
// Prints one line: "wall_ms=<ms> peak_kib=<KiB>" or "mapped_ms=<ms> painted_ms=<ms> peak_kib=<KiB>".
// The command's own output goes to /dev/null; a command that ends other than with exit code 0
// (before it is ended, with --window) fails the probe.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// The child replaces itself with the command, so _exit(127) is reached only when execvp fails. It
// leaves without running exit handlers or flushing stdio buffers copied from the parent, and the
// 127 reaches the caller as a failed exit code.
pid_t Start(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

struct TEnd {
    // The raw wait status, to be read through WIFEXITED and WEXITSTATUS, not an exit code by
    // itself.
    int status = 0;
    long peakKiB = 0;
};

// Reaps the child with wait4, which hands back the resource use of that one child along with its
// status. On Linux ru_maxrss is already in KiB.
TEnd WaitForEnd(pid_t pid) {
    TEnd end;
    rusage usage{};
    wait4(pid, &end.status, 0, &usage);
    end.peakKiB = usage.ru_maxrss;
    return end;
}

int MeasureExit(char** argv) {
    const auto start = TClock::now();
    const pid_t pid = Start(argv);
    const TEnd end = WaitForEnd(pid);
    const double wallMs = MillisecondsSince(start);
    // A command killed by a signal has no exit code, so WIFEXITED must be tested first.
    if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) {
        std::fprintf(stderr, "%s did not end with exit code 0\n", argv[0]);
        return 1;
    }
    std::printf("wall_ms=%.2f peak_kib=%ld\n", wallMs, end.peakKiB);
    return 0;
}

int MeasureWindow(char** argv, int timeoutMs) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 2;
    }
    // The connection owns this reply, so it is not freed here. Its first_event is needed below to
    // recognise damage events.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X display has no DAMAGE extension\n");
        return 2;
    }
    // DAMAGE expects the version to be negotiated before its other requests. Waiting for the reply
    // completes that, and the reply itself is only freed.
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // On the root window this mask reports the creation and mapping of its direct children. It is
    // flushed before the command starts, so that its first window is not missed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = TClock::now();
    const pid_t pid = Start(argv);
    double mappedMs = -1;
    double paintedMs = -1;
    xcb_window_t mapped = 0;
    std::set<xcb_window_t> watched;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (paintedMs < 0 && MillisecondsSince(start) < timeoutMs) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x), &std::free);
        // This call does not block. With no event queued, the poll below sleeps at most 50 ms, so
        // the time limit is still checked when the display is quiet.
        if (!event) {
            poll(&fd, 1, 50);
            continue;
        }
        // The top bit marks an event sent by another client through SendEvent; it is masked off to
        // leave the type.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watch drawing from creation on, so the first paint after the map is never missed.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            // Override-redirect windows, such as menus and tooltips, are not watched and so can't
            // count as the first window.
            if (!created->override_redirect) {
                xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                watched.insert(created->window);
                xcb_flush(x);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            // Only the first watched window to be mapped counts; zero means none yet.
            if (!mapped && watched.count(map->window)) {
                mapped = map->window;
                mappedMs = MillisecondsSince(start);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            // Drawing reported before the map is ignored.
            if (mapped && drawn->drawable == mapped) paintedMs = MillisecondsSince(start);
        }
    }
    // The pid stays valid even if the command has already exited, because it is reaped only in the
    // next step.
    kill(pid, SIGTERM);
    const TEnd end = WaitForEnd(pid);
    xcb_disconnect(x);
    if (paintedMs < 0) {
        std::fprintf(stderr, "no window was mapped and painted within %d ms\n", timeoutMs);
        return 1;
    }
    // Death by the SIGTERM above passes, as WIFEXITED is then false; an exit with code 3, say,
    // fails.
    if (WIFEXITED(end.status) && WEXITSTATUS(end.status) != 0) {
        std::fprintf(stderr, "%s ended with exit code %d\n", argv[0], WEXITSTATUS(end.status));
        return 1;
    }
    std::printf("mapped_ms=%.2f painted_ms=%.2f peak_kib=%ld\n", mappedMs, paintedMs, end.peakKiB);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The shifted argv still ends in the null pointer execvp needs. "--window" without a command
    // matches neither branch and gets the usage text.
    if (argc >= 3 && std::strcmp(argv[1], "--window") == 0) return MeasureWindow(argv + 2, 10000);
    if (argc >= 2 && std::strcmp(argv[1], "--window") != 0) return MeasureExit(argv + 1);
    std::fprintf(stderr, "usage: window_probe [--window] COMMAND [ARG...]\n");
    return 2;
}

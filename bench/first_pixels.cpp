// Starts a program and prints the milliseconds until the X server first reports drawing on one of
// its windows (X Damage), the program's process id and the wall-clock time of that report in
// seconds (as strace -ttt writes it); the program is left running.
// SPDX-License-Identifier: MIT
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

double Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        return 2;
    TReply<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                       nullptr),
        &std::free);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Every window the program makes on the root is watched from its creation, before it can draw.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const double start = Milliseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program outlives this watcher; it must not hold the pipe its figure is read from.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            timespec wall{};
            clock_gettime(CLOCK_REALTIME, &wall);
            std::printf("%.1f %d %ld.%06ld\n", Milliseconds() - start, static_cast<int>(pid),
                        static_cast<long>(wall.tv_sec), wall.tv_nsec / 1000);
            std::fflush(stdout);
            std::free(event);
            return 0;
        }
        std::free(event);
    }
    return 1;
}

// The window manager's side of our windows: the EWMH move request on X11 (Qt's elsewhere), and
// the Motif window hints.
// SPDX-License-Identifier: MIT
#include "platform/WindowMove.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct TFreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, TFreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, false, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window manager lists the requests it takes on the root window.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const std::unique_ptr<xcb_get_property_reply_t, TFreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

} // namespace

bool BeginSystemMove(QWindow& window, QPoint grabbedAt) {
    // Qt's own request starts from the last pointer position it saw, which loses the way the
    // mouse has come since the press.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return window.startSystemMove();
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
    if (!screen || moveResize == XCB_ATOM_NONE || !Supported(connection, screen->root, moveResize))
        return false;

    const QPoint native = grabbedAt * window.devicePixelRatio();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = moveResize;
    message.data.data32[0] = static_cast<uint32_t>(native.x());
    message.data.data32[1] = static_cast<uint32_t>(native.y());
    message.data.data32[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // the request comes from an application
    // The press's implicit grab would keep the pointer from the window manager.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

void SetWindowFunctions(QWindow& window, Qt::WindowFlags flags, bool resizable) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t hintsAtom = Atom(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return;
    // Qt writes its own hints as it creates the window, with resizing offered even where the
    // size is fixed and, for a title bar without buttons, every button.
    enum : uint32_t {
        HintFunctions = 1,
        HintDecorations = 2,
        FunctionResize = 2,
        FunctionMove = 4,
        FunctionMinimize = 8,
        FunctionMaximize = 16,
        FunctionClose = 32,
        DecorBorder = 2,
        DecorResizeFrame = 4,
        DecorTitle = 8,
        DecorMenu = 16,
        DecorMinimize = 32,
        DecorMaximize = 64
    };
    const bool minimize = flags.testFlag(Qt::WindowMinimizeButtonHint);
    const bool maximize = resizable && flags.testFlag(Qt::WindowMaximizeButtonHint);
    uint32_t functions = FunctionMove;
    uint32_t decorations = DecorBorder | DecorTitle;
    if (resizable) {
        functions |= FunctionResize;
        decorations |= DecorResizeFrame;
    }
    if (minimize) {
        functions |= FunctionMinimize;
        decorations |= DecorMinimize;
    }
    if (maximize) {
        functions |= FunctionMaximize;
        decorations |= DecorMaximize;
    }
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        functions |= FunctionClose;
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        decorations |= DecorMenu;
    const uint32_t hints[5] = {HintFunctions | HintDecorations, functions, decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), hintsAtom, hintsAtom, 32, 5,
                        hints);
    xcb_flush(connection);
}

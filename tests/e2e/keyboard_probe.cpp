// A small X client for the end-to-end tests, on xcb alone:
//   keyboard_probe grab          tries to grab the keyboard as any program
//                                would, prints the result and exits 0 when
//                                the grab was had (then let go at once);
//   keyboard_probe log X Y W H NAME [above|fullscreen]
//                                shows a window named NAME there (asking to
//                                be always on top with "above", full screen
//                                with "fullscreen") and prints
//                                one line per event it gets: "key C" for a
//                                key press (C the character, or the keysym
//                                in hex), "focus-in", "focus-out", "button";
//   keyboard_probe refuse-full-screen
//                                a window manager that never maps a window
//                                asking for full screen (prints "refused
//                                ID"), maps every other one ("mapped ID"),
//                                applies configure requests as asked and
//                                focuses and raises a window asked to be
//                                active; it draws no frames.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each call waits for the server's answer, so it costs a full round trip. A name the server does
// not know yet is created, and a request that fails gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

int grab(xcb_connection_t* c, xcb_window_t root) {
    // Both modes are asynchronous, so having the grab does not freeze the processing of pointer or
    // keyboard events.
    auto* r = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    const int status = r ? r->status : -1;
    std::free(r);
    // The names stand in the order of the protocol's status codes 0 to 4, which index them
    // directly. The -1 that stands for no reply falls outside and prints "failed".
    static const char* const names[] = {"Success", "AlreadyGrabbed", "InvalidTime", "NotViewable", "Frozen"};
    std::printf("grab %s\n", status >= 0 && status <= 4 ? names[status] : "failed");
    if (status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    // xcb only buffers the release and no reply is waited for after it, so it is flushed before
    // the process ends.
    xcb_flush(c);
    return status == XCB_GRAB_STATUS_SUCCESS ? 0 : 1;
}

// The keysym of a key code without modifiers, from the server's map.
class Keymap {
public:
    explicit Keymap(xcb_connection_t* c) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        m_first = setup->min_keycode;
        // Both ends count: key codes 8 to 255 give 255 - 8 + 1 = 248, which still fits the
        // request's 8-bit count.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* r = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, m_first, static_cast<uint8_t>(count)),
                                                 nullptr);
        // The table stays empty here, so symOf answers 0 whatever the code.
        if (!r) return;
        m_perCode = r->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
        // The keysyms lie inside the reply, so they are copied out before it is freed.
        m_syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r));
        std::free(r);
    }
    xcb_keysym_t symOf(xcb_keycode_t code) const {
        // Every code has a row of m_perCode keysyms, the first being the one without modifiers.
        // With m_first 8 and 7 keysyms a row, code 10 reads entry (10 - 8) * 7 = 14. A code below
        // m_first wraps to a huge unsigned index and so fails the bounds check as well.
        const std::size_t i = static_cast<std::size_t>(code - m_first) * m_perCode;
        return i < m_syms.size() ? m_syms[i] : 0;
    }

private:
    xcb_keycode_t m_first = 0;
    int m_perCode = 1;
    std::vector<xcb_keysym_t> m_syms;
};

// Here argv begins at X, so 0 to 3 are the place and size and 4 is the name; state is null when no
// eighth word was given.
int logEvents(xcb_connection_t* c, xcb_screen_t* screen, char** argv, const char* state) {
    const xcb_window_t w = xcb_generate_id(c);
    // The server reads the values in the order of the mask's bits, lowest first: the background
    // pixel, then the event mask.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                                                        XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, static_cast<int16_t>(std::atoi(argv[0])),
                      static_cast<int16_t>(std::atoi(argv[1])), static_cast<uint16_t>(std::atoi(argv[2])),
                      static_cast<uint16_t>(std::atoi(argv[3])), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const std::string name = argv[4];
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(name.size()), name.data());
    // WM_CLASS holds two strings, instance and class, each closed by its own zero byte; the name
    // serves as both. A name of 5 letters gives 12 bytes.
    const std::string wmClass = name + '\0' + name + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(wmClass.size()), wmClass.data());
    // Placed where asked (USPosition | USSize), taking input.
    uint32_t sizeHints[18] = {1 | 2};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        sizeHints);
    // The first word flags that the input field is set, the second sets it to true; the other
    // seven stay zero.
    const uint32_t wmHints[9] = {1, 1};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wmHints);
    // The state is written before the window is mapped, because a window manager reads the wish
    // when it handles the map request. Any word but "fullscreen" asks for above.
    if (state) {
        const xcb_atom_t asked =
            atom(c, std::strcmp(state, "fullscreen") == 0 ? "_NET_WM_STATE_FULLSCREEN" : "_NET_WM_STATE_ABOVE");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &asked);
    }
    xcb_map_window(c, w);
    xcb_flush(c);
    std::printf("window 0x%x\n", w);
    // Output to a pipe is held back in a buffer, so a test reading it sees the window's number
    // only after a flush; the loop flushes after each event for the same reason.
    std::fflush(stdout);
    // Events that arrive while the map is fetched wait in xcb's queue, so none is lost before the
    // loop starts.
    const Keymap keymap(c);
    // A null event means that the connection is gone, which is how the loop ends.
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        // The top bit only marks an event sent by another client, so it is masked off and such an
        // event is handled like a real one.
        switch (e->response_type & 0x7f) {
            case XCB_KEY_PRESS: {
                const xcb_keysym_t sym = keymap.symOf(reinterpret_cast<xcb_key_press_event_t*>(e)->detail);
                // Printable ASCII keysyms equal their character codes: 0x61 prints "key a", while
                // Escape prints "key 0xff1b". Shift does not count, as symOf looks at the
                // unmodified keysym.
                if (sym >= 0x20 && sym < 0x7f)
                    std::printf("key %c\n", static_cast<char>(sym));
                else
                    std::printf("key 0x%x\n", sym);
                break;
            }
            case XCB_BUTTON_PRESS:
                std::printf("button\n");
                break;
            case XCB_FOCUS_IN:
                std::printf("focus-in\n");
                break;
            case XCB_FOCUS_OUT:
                std::printf("focus-out\n");
                break;
            default:
                break;
        }
        std::fflush(stdout);
        std::free(e);
    }
    return 0;
}

bool asksFullScreen(xcb_connection_t* c, xcb_window_t window) {
    // Reads at most 64 units of 32 bits, that is 64 atoms, and leaves the property in place.
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
                                     nullptr);
    bool found = false;
    // A window without the property answers with format 0, which counts as not asking for full
    // screen.
    if (r && r->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const xcb_atom_t fullScreen = atom(c, "_NET_WM_STATE_FULLSCREEN");
        // The length comes in bytes, and an atom takes four of them.
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) found = found || atoms[i] == fullScreen;
    }
    std::free(r);
    return found;
}

void configureAsAsked(xcb_connection_t* c, const xcb_configure_request_event_t* e) {
    std::vector<uint32_t> values;
    const uint16_t mask = e->value_mask;
    // The values must follow the mask's bits from lowest to highest, with one for each bit set, or
    // the server would read them for the wrong fields. A mask of x and width (1 | 4) sends two. A
    // negative x or y keeps its sign in the cast: -5 becomes 0xfffffffb.
    if (mask & XCB_CONFIG_WINDOW_X) values.push_back(static_cast<uint32_t>(e->x));
    if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(static_cast<uint32_t>(e->y));
    if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(e->width);
    if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(e->height);
    if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(e->border_width);
    if (mask & XCB_CONFIG_WINDOW_SIBLING) values.push_back(e->sibling);
    if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(e->stack_mode);
    xcb_configure_window(c, e->window, mask, values.data());
}

int refuseFullScreen(xcb_connection_t* c, xcb_screen_t* screen) {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The server lets one client at a time select the redirect on the root window, so an error
    // here means that the role is taken. The checked request waits for that answer before anything
    // is announced.
    if (xcb_generic_error_t* e =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(e);
        std::fprintf(stderr, "keyboard_probe: another window manager runs\n");
        return 2;
    }
    // Announced as EWMH asks, so that clients send it their requests.
    const xcb_window_t check = xcb_generate_id(c);
    xcb_create_window(c, 0, check, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    const xcb_atom_t supporting = atom(c, "_NET_SUPPORTING_WM_CHECK");
    // The root and the check window both name the check window, by which a client can tell a live
    // window manager from a property left behind.
    for (const xcb_window_t w : {screen->root, check})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
    const char name[] = "refuse-full-screen";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, check, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                        sizeof name - 1, name);
    const xcb_atom_t activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
    xcb_flush(c);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        switch (e->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(e)->window;
                const bool refused = asksFullScreen(c, w);
                if (!refused) xcb_map_window(c, w);
                std::printf("%s 0x%x\n", refused ? "refused" : "mapped", w);
                break;
            }
            case XCB_CONFIGURE_REQUEST:
                configureAsAsked(c, reinterpret_cast<xcb_configure_request_event_t*>(e));
                break;
            case XCB_CLIENT_MESSAGE: {
                const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                // This break leaves only the switch, so the event is still freed below.
                if (m->type != activeWindow) break;
                const uint32_t above = XCB_STACK_MODE_ABOVE;
                xcb_configure_window(c, m->window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, m->window, XCB_CURRENT_TIME);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, activeWindow, XCB_ATOM_WINDOW, 32, 1,
                                    &m->window);
                break;
            }
            default:
                break;
        }
        std::free(e);
        // Requests made while handling the event are only buffered, and waiting for the next event
        // does not send them.
        xcb_flush(c);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect gives a connection object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "keyboard_probe: cannot open the display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (argc == 2 && std::strcmp(argv[1], "grab") == 0) return grab(c, screen->root);
    // The program, "log" and its five values make 7 words, and the optional state makes 8.
    if ((argc == 7 || argc == 8) && std::strcmp(argv[1], "log") == 0)
        return logEvents(c, screen, argv + 2, argc == 8 ? argv[7] : nullptr);
    if (argc == 2 && std::strcmp(argv[1], "refuse-full-screen") == 0) return refuseFullScreen(c, screen);
    std::fprintf(stderr, "usage: keyboard_probe grab | log X Y W H NAME [above|fullscreen] | refuse-full-screen\n");
    return 2;
}

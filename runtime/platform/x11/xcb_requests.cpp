/*
 * Asks the X server about windows, focus, stacking, monitors and the window manager over the xcb
 * connection Qt holds, and sends it changes to window states, hints and focus. Each query turns a
 * request cookie into an owned reply, and where several answers are needed the requests mostly go
 * out first and are read afterwards, so that they share a round trip. A missing reply, such as for
 * a window already destroyed, becomes an empty or neutral result. Atoms, the window manager's name
 * and the XInput opcode are remembered in unlocked function statics for one connection at a time,
 * so calls belong on one thread.
 */
#include "xcb_requests.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/randr.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "x11_server.h"

namespace rt::detail::platform::x11 {
namespace {

// xcb hands out replies allocated with malloc and leaves freeing them to the caller, hence
// std::free as the deleter and not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

// Waits for a geometry request sent earlier, so callers can send many before reading the first.
// The server reports the size without the border and the position of the border's outer corner:
// width 100 with border 2 gives a box 104 wide at the same x. Empty when the window no longer
// exists.
std::optional<Box> boxIn(xcb_connection_t* c, xcb_get_geometry_cookie_t cookie) {
    auto g = reply(xcb_get_geometry_reply(c, cookie, nullptr));
    if (!g) return std::nullopt;
    return Box{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
}

}  // namespace

// The connection stays Qt's: callers use it but must not disconnect it. The platform name is
// checked first, so the X11 interface is asked for only when Qt runs on xcb.
xcb_connection_t* connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // An atom lives as long as the server: each name costs one round trip
    // per connection, not one on every request of a break.
    static xcb_connection_t* cachedFor = nullptr;
    static std::unordered_map<std::string, xcb_atom_t> cache;
    // Atom numbers belong to one server, and another connection may lead to another server, so the
    // whole cache goes when the connection changes.
    if (cachedFor != c) {
        cache.clear();
        cachedFor = c;
    }
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // The 0 is only_if_exists: the server creates a name it does not know yet, so XCB_ATOM_NONE
    // comes back only when the request itself fails.
    auto r =
        reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    const xcb_atom_t result = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    // A failure is not remembered, so the next call for that name asks again.
    if (result != XCB_ATOM_NONE) cache.emplace(name, result);
    return result;
}

// The root of the first screen. It comes from the setup data xcb keeps on the client side, so it
// costs no round trip; c must be a working connection.
xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// A window that is gone reads as unmapped.
uint8_t mapState(xcb_connection_t* c, xcb_window_t window) {
    auto r = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return r ? r->map_state : uint8_t{XCB_MAP_STATE_UNMAPPED};
}

// The event names the window it is about but goes to the root, where the window manager listens
// with these two masks. data holds at most five values, the size of data32; those not given stay
// 0. The request is only queued: it leaves when the connection is flushed or a later call waits
// for a reply.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::size_t i = 0;
    for (uint32_t value : data) event.data.data32[i++] = value;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Before the window is mapped the states go into its _NET_WM_STATE property
// (Qt keeps atoms it did not set there when it maps the window); once mapped
// they are a request to the window manager, two at most per message. The
// map state and the property are asked for together: one round trip.
bool addStates(xcb_connection_t* c, xcb_window_t window, std::initializer_list<const char*> stateNames) {
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    for (const char* name : stateNames) states.push_back(atom(c, name));
    const auto attributesCookie = xcb_get_window_attributes(c, window);
    const auto propertyCookie = xcb_get_property(c, 0, window, netWmState, XCB_ATOM_ATOM, 0, 64);
    auto attributes = reply(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    auto property = reply(xcb_get_property_reply(c, propertyCookie, nullptr));
    // A missing attributes reply counts as not mapped and leads to the property path. The return
    // value tells which path was taken: true for requests to the window manager, false for the
    // property.
    if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        constexpr uint32_t add = 1, sourceApplication = 1;
        // Three states make two messages: states 0 and 1, then state 2 with 0 in the second place,
        // which means no second state.
        for (std::size_t i = 0; i < states.size(); i += 2)
            sendToWindowManager(c, window, netWmState,
                                {add, states[i], i + 1 < states.size() ? states[i + 1] : 0, sourceApplication, 0});
        return true;
    }
    std::vector<xcb_atom_t> atoms;
    // An unset property has type none and fails this test, so the list then starts out empty.
    if (property && property->format == 32 && property->type == XCB_ATOM_ATOM) {
        auto* data = static_cast<xcb_atom_t*>(xcb_get_property_value(property.get()));
        // The length is in bytes and an atom takes 4 of them: 12 bytes are 3 atoms. The request
        // above reads at most 64 atoms.
        atoms.assign(data, data + xcb_get_property_value_length(property.get()) / 4);
    }
    const std::size_t before = atoms.size();
    for (xcb_atom_t state : states)
        if (std::find(atoms.begin(), atoms.end(), state) == atoms.end()) atoms.push_back(state);
    // The property is replaced as a whole, with the atoms found in it first and the new ones
    // after. With nothing new there is no write.
    if (atoms.size() != before)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    return false;
}

// Withdraws the window, edits its properties while it is unmapped and maps it again, so that the
// window manager takes it up as a new window without the state and the property.
void showAgainWithout(xcb_connection_t* c, xcb_window_t window, const char* stateName, const char* property) {
    xcb_unmap_window(c, window);
    // ICCCM asks for this synthetic event beside the real unmap: it tells the window manager of
    // the withdrawal even when the window was already unmapped and the server reports nothing.
    xcb_unmap_notify_event_t unmap{};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = rootOf(c);
    unmap.window = window;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&unmap));
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t state = atom(c, stateName);
    auto current =
        reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, netWmState, XCB_ATOM_ATOM, 0, 64), nullptr));
    // With no state list on the window there is nothing to take out, and the property is left as
    // it is.
    if (current && current->format == 32 && current->type == XCB_ATOM_ATOM) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        std::vector<xcb_atom_t> kept(first, first + xcb_get_property_value_length(current.get()) / 4);
        std::erase(kept, state);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(kept.size()), kept.data());
    }
    xcb_delete_property(c, window, atom(c, property));
    // Mapping comes last because the window manager reads the properties when it handles the map
    // request; a later edit would miss it.
    xcb_map_window(c, window);
}

// Reads the property on the window, so a request the window manager has not acted on yet does not
// show here. False also when the window is gone or has no state list.
bool hasState(xcb_connection_t* c, xcb_window_t window, const char* stateName) {
    const xcb_atom_t state = atom(c, stateName);
    auto property = reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!property || property->format != 32 || property->type != XCB_ATOM_ATOM) return false;
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const auto* last = first + xcb_get_property_value_length(property.get()) / 4;
    return std::find(first, last, state) != last;
}

// Removes the state and then adds it, in that order. An add alone asks for no change when the
// window manager already holds the state as set; the removal before it makes the add a real
// change.
void askStateAnew(xcb_connection_t* c, xcb_window_t window, const char* stateName) {
    constexpr uint32_t remove = 0, add = 1, sourceApplication = 1;
    const xcb_atom_t state = atom(c, stateName);
    for (const uint32_t action : {remove, add})
        sendToWindowManager(c, window, atom(c, "_NET_WM_STATE"), {action, state, 0, sourceApplication, 0});
}

namespace {

// Whether the monitor is exactly the picture of one of its outputs: a real
// monitor, not a part of an output (xrandr --setmonitor) or a span of several.
bool isOneOutput(xcb_connection_t* c, const xcb_randr_monitor_info_t* monitor) {
    const int count = xcb_randr_monitor_info_outputs_length(monitor);
    if (count != 1) return false;
    const xcb_randr_output_t output = xcb_randr_monitor_info_outputs(monitor)[0];
    auto info = reply(xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, 0), nullptr));
    // An output that is switched off has no CRTC, and so no picture to compare with.
    if (!info || info->crtc == XCB_NONE) return false;
    auto crtc = reply(xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, info->crtc, 0), nullptr));
    // Both rectangles are in root coordinates. A monitor 1920 wide cut from an output 3840 wide
    // has one output too, but fails here on the width.
    return crtc && crtc->x == monitor->x && crtc->y == monitor->y && crtc->width == monitor->width &&
           crtc->height == monitor->height;
}

}  // namespace

// The index counts monitors in the order of the server's RandR reply. Empty without RandR, with
// fewer than two monitors, or when the chosen monitor is not exactly one output.
std::optional<uint32_t> primaryMonitorIndex(xcb_connection_t* c) {
    // xcb keeps this reply in its own cache, so it must not be freed and is not wrapped in Reply.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present) return std::nullopt;
    // The 1 asks for active monitors only; the index is a position in that shorter list.
    auto monitors = reply(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, rootOf(c), 1), nullptr));
    if (!monitors || monitors->nMonitors < 2) return std::nullopt;
    // No monitor is marked primary: Qt takes the first one as its primary screen.
    const xcb_randr_monitor_info_t* primary = nullptr;
    // The first monitor is held provisionally and gives way only to one marked primary. Marks 0,
    // 1, 0 give index 1; marks 0, 0 give index 0.
    uint32_t primaryIndex = 0, index = 0;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it), ++index)
        if (!primary || (it.data->primary && !primary->primary)) {
            primary = it.data;
            primaryIndex = index;
        }
    // KWin looks the monitor up among its outputs, and with none found gives
    // the window an empty rectangle, which the server refuses: the window is
    // then never shown. A monitor that is not one output is not named.
    if (!primary || !isOneOutput(c, primary)) return std::nullopt;
    return primaryIndex;
}

namespace {

// Length 1 is one 32-bit unit, a single window id. The answer is read by windowIn.
xcb_get_property_cookie_t askWindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    return xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
}

// The length is checked before the value is read, because a property of another type, or an empty
// one, comes back without a value.
xcb_window_t windowIn(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    auto r = reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!r || r->format != 32 || r->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(r.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
}

xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    return windowIn(c, askWindowProperty(c, window, property));
}

}  // namespace

// Empty when no window manager announces itself or the announcement is stale. With the atoms and
// the name cached, a call still costs one round trip, for the check window.
std::string windowManagerName(xcb_connection_t* c) {
    // The name is read again only when another check window is announced
    // (a new window manager); a break asks for it on its hour.
    static xcb_connection_t* cachedFor = nullptr;
    static xcb_window_t cachedCheck = XCB_WINDOW_NONE;
    static std::string cachedName;
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t wm = windowProperty(c, rootOf(c), check);
    if (wm == XCB_WINDOW_NONE) return {};
    if (cachedFor == c && cachedCheck == wm) return cachedName;
    // A check window left behind by a window manager that ended does not
    // point to itself.
    const auto selfCookie = askWindowProperty(c, wm, check);
    // Reads up to 64 units of 4 bytes, so a name is cut after 256 bytes.
    const auto nameCookie = xcb_get_property(c, 0, wm, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 64);
    const bool pointsToItself = windowIn(c, selfCookie) == wm;
    // Taken before the early return below, since xcb would otherwise keep the unread reply in its
    // queue.
    auto name = reply(xcb_get_property_reply(c, nameCookie, nullptr));
    if (!pointsToItself) return {};
    std::string result;
    if (name && name->format == 8)
        result.assign(static_cast<const char*>(xcb_get_property_value(name.get())),
                      static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
    // Reached only for a check window that points to itself; a stale one is tested again on each
    // call.
    cachedFor = c;
    cachedCheck = wm;
    cachedName = result;
    return result;
}

// Gives the window ICCCM's "No Input" model, which takes both changes: with the input hint still
// true the window manager would set the focus itself, and with WM_TAKE_FOCUS still listed it would
// invite the window to take it.
void refuseFocusFromWindowManager(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = atom(c, "WM_TAKE_FOCUS");
    const auto hintsCookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
    const auto protocolsCookie = xcb_get_property(c, 0, window, protocols, XCB_ATOM_ATOM, 0, 32);
    auto hints = reply(xcb_get_property_reply(c, hintsCookie, nullptr));
    auto listed = reply(xcb_get_property_reply(c, protocolsCookie, nullptr));
    // WM_HINTS: flags, input, then the rest as the toolkit set it.
    constexpr uint32_t inputHint = 1;
    // Nine 32-bit fields, 36 bytes. Without the property, or with a shorter one, the fields not
    // copied stay 0.
    uint32_t fields[9] = {};
    if (hints && hints->format == 32)
        std::memcpy(
            fields, xcb_get_property_value(hints.get()),
            std::min<std::size_t>(sizeof fields, static_cast<std::size_t>(xcb_get_property_value_length(hints.get()))));
    // The flag marks the input field as valid; without it the 0 written next would be ignored. The
    // other flags and fields go back as they were read.
    fields[0] |= inputHint;
    fields[1] = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, fields);
    if (!listed || listed->format != 32 || listed->type != XCB_ATOM_ATOM) return;
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(listed.get()));
    std::vector<xcb_atom_t> kept(first, first + xcb_get_property_value_length(listed.get()) / 4);
    std::erase(kept, takeFocus);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(kept.size()), kept.data());
}

// Besides a window id this can be XCB_INPUT_FOCUS_POINTER_ROOT, which is no window; focusSeenFrom
// sorts that value out.
xcb_window_t inputFocus(xcb_connection_t* c) {
    auto r = reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return r ? r->focus : xcb_window_t{XCB_WINDOW_NONE};
}

// If the window later stops being viewable, the focus reverts to the pointer root. The server
// refuses a window that is not viewable now, and as the request is unchecked, that error arrives
// among the events and not here.
void focus(xcb_connection_t* c, xcb_window_t window) {
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
}

// The window a button press is reported to, or XCB_WINDOW_NONE for other events. Takes both core
// presses and XInput 2 ones.
xcb_window_t pressedIn(xcb_connection_t* c, const xcb_generic_event_t* event) {
    // The top bit marks events sent by another client: 0x84 and 0x04 are both a button press.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) return reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
    if (type != XCB_GE_GENERIC) return XCB_WINDOW_NONE;
    static xcb_connection_t* cachedFor = nullptr;
    static uint8_t xinput = 0;
    // The server assigns an extension's major opcode at run time, so it is asked for once per
    // connection. 0 stands for no XInput, and that answer is kept too.
    if (cachedFor != c) {
        constexpr char name[] = "XInputExtension";
        auto r = reply(xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr));
        xinput = r && r->present ? r->major_opcode : 0;
        cachedFor = c;
    }
    // An XInput 2 device event: its type at byte 8, the event window at 24.
    constexpr uint16_t xiButtonPress = 4;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    // Event type numbers are counted per extension, so the opcode must match before the 4 means a
    // button press.
    if (xinput == 0 || generic->extension != xinput || generic->event_type != xiButtonPress) return XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
    std::memcpy(&window, reinterpret_cast<const char*>(event) + 24, sizeof window);
    return window;
}

xcb_window_t activeWindow(xcb_connection_t* c) { return windowProperty(c, rootOf(c), atom(c, "_NET_ACTIVE_WINDOW")); }

// Window managers usually put a client inside a frame, so this climbs to the ancestor directly
// below the root. With root, frame, client and child, a start at the child climbs twice and
// returns the frame. If a window vanishes on the way, the last id reached is returned.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = rootOf(c);
    // One round trip per level; the bound of 8 keeps a deep tree from costing more.
    for (int depth = 0; depth < 8; ++depth) {
        auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) return window;
        window = tree->parent;
    }
    return window;
}

std::optional<Box> boxOf(xcb_connection_t* c, xcb_window_t window) { return boxIn(c, xcb_get_geometry(c, window)); }

// One entry for each window stacked above topLevel, lowest first. topLevel must be a direct child
// of the root, as topLevelOf returns it; otherwise it is not found and the result is empty, the
// same as with nothing above.
std::vector<Above> windowsAbove(xcb_connection_t* c, xcb_window_t topLevel) {
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, rootOf(c)), nullptr));
    if (!tree) return {};
    // Children come bottom to top: only those after ours are above it.
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    const xcb_window_t* last = first + xcb_query_tree_children_length(tree.get());
    const xcb_window_t* ours = std::find(first, last, topLevel);
    if (ours == last) return {};
    const std::vector<xcb_window_t> windows(ours + 1, last);
    // Asked together: one round trip for the attributes, one for the boxes.
    std::vector<xcb_get_window_attributes_cookie_t> attributeCookies;
    for (xcb_window_t window : windows) attributeCookies.push_back(xcb_get_window_attributes(c, window));
    std::vector<Above> above(windows.size());
    std::vector<std::pair<std::size_t, xcb_get_geometry_cookie_t>> boxCookies;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        auto a = reply(xcb_get_window_attributes_reply(c, attributeCookies[i], nullptr));
        // Destroyed since the tree was read: the entry keeps its initial values, so the positions
        // of the others do not shift.
        if (!a) continue;
        above[i].viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
        above[i].overrideRedirect = a->override_redirect;
        above[i].inputOnly = a->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
        // Only windows that pass this test get a box. The index travels with the cookie because
        // the skipped ones leave gaps: with window 1 of 0 to 2 skipped, the second cookie belongs
        // to entry 2.
        if (above[i].viewable && !above[i].overrideRedirect && !above[i].inputOnly)
            boxCookies.emplace_back(i, xcb_get_geometry(c, windows[i]));
    }
    for (auto [i, cookie] : boxCookies) {
        if (const std::optional<Box> box = boxIn(c, cookie))
            above[i].box = *box;
        else
            above[i].viewable = false;  // gone meanwhile
    }
    return above;
}

// keeper and band must hold top-level ids, since they are compared with the top-level ancestor of
// the focus and not with the focus window itself.
Focus focusSeenFrom(xcb_connection_t* c, xcb_window_t focus, xcb_window_t keeper,
                    const std::vector<xcb_window_t>& band) {
    Focus seen;
    const xcb_window_t root = rootOf(c);
    seen.in = Focus::In::nothing;
    if (focus == XCB_WINDOW_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == root) return seen;
    const xcb_window_t top = topLevelOf(c, focus);
    seen.in = top == keeper                                            ? Focus::In::keeper
              : std::find(band.begin(), band.end(), top) != band.end() ? Focus::In::band
                                                                       : Focus::In::window;
    // The details below are gathered only for a window that is neither the keeper nor in the band;
    // otherwise they keep their initial values.
    if (seen.in != Focus::In::window) return seen;
    // Asked together: one round trip.
    const auto attributesCookie = xcb_get_window_attributes(c, top);
    const auto boxCookie = xcb_get_geometry(c, top);
    const auto screenCookie = xcb_get_geometry(c, root);
    std::vector<xcb_get_geometry_cookie_t> bandCookies;
    for (xcb_window_t window : band) bandCookies.push_back(xcb_get_geometry(c, window));
    auto attributes = reply(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    const std::optional<Box> box = boxIn(c, boxCookie);
    const std::optional<Box> screen = boxIn(c, screenCookie);
    // True only when both boxes were read as well, so a viewable result never carries the empty
    // boxes filled in below.
    seen.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && box && screen;
    seen.overrideRedirect = attributes && attributes->override_redirect;
    seen.box = box.value_or(Box{});
    seen.screen = screen.value_or(Box{});
    // Band windows that are gone are left out, so seen.band can be shorter than band and its
    // positions need not match.
    for (auto cookie : bandCookies)
        if (const std::optional<Box> b = boxIn(c, cookie)) seen.band.push_back(*b);
    return seen;
}

}  // namespace rt::detail::platform::x11

// The runtime's X11 interface for the layers above (x11_server.h).
namespace rt::x11 {

// Window ids and atoms are plain 32-bit numbers in xcb, so these calls pass them on unconverted.
xcb_connection_t* connection() { return detail::platform::x11::connection(); }
std::uint32_t rootOf(xcb_connection_t* c) { return detail::platform::x11::rootOf(c); }
std::uint32_t atom(xcb_connection_t* c, const char* name) { return detail::platform::x11::atom(c, name); }
std::uint32_t activeWindow(xcb_connection_t* c) { return detail::platform::x11::activeWindow(c); }

}  // namespace rt::x11

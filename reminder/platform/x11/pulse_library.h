// libpulse, opened the first time a call is asked about (a break falling
// due with hold_while_in_call) and not linked into the program: every
// other start and run does without it and the dozen libraries it brings.
#pragma once

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/subscribe.h>

namespace reminder::platform {

// The few functions used, found in the library once it is open.
struct PulseLibrary {
    decltype(&pa_context_new) contextNew = nullptr;
    decltype(&pa_context_unref) contextUnref = nullptr;
    decltype(&pa_context_connect) connect = nullptr;
    decltype(&pa_context_disconnect) disconnect = nullptr;
    decltype(&pa_context_get_state) state = nullptr;
    decltype(&pa_context_set_state_callback) onState = nullptr;
    decltype(&pa_context_set_subscribe_callback) onEvent = nullptr;
    decltype(&pa_context_subscribe) subscribe = nullptr;
    decltype(&pa_context_get_source_info_list) sources = nullptr;
    decltype(&pa_context_get_source_output_info_list) recordings = nullptr;
    decltype(&pa_operation_unref) operationUnref = nullptr;
    decltype(&pa_mainloop_new) loopNew = nullptr;
    decltype(&pa_mainloop_get_api) loopApi = nullptr;
    decltype(&pa_mainloop_iterate) iterate = nullptr;
    decltype(&pa_mainloop_free) loopFree = nullptr;
};

// Null where libpulse cannot be opened: then no call is seen.
const PulseLibrary* pulseLibrary();

}  // namespace reminder::platform

// libpulse found at run time, once; the library stays open for the rest of
// the run.
#include "pulse_library.h"

#include <dlfcn.h>

namespace reminder::platform {
namespace {

template <typename F>
bool find(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const PulseLibrary* pulseLibrary() {
    static const PulseLibrary* const loaded = []() -> const PulseLibrary* {
        void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static PulseLibrary p;
        const bool all =
            find(library, p.contextNew, "pa_context_new") && find(library, p.contextUnref, "pa_context_unref") &&
            find(library, p.connect, "pa_context_connect") && find(library, p.disconnect, "pa_context_disconnect") &&
            find(library, p.state, "pa_context_get_state") &&
            find(library, p.onState, "pa_context_set_state_callback") &&
            find(library, p.onEvent, "pa_context_set_subscribe_callback") &&
            find(library, p.subscribe, "pa_context_subscribe") &&
            find(library, p.sources, "pa_context_get_source_info_list") &&
            find(library, p.recordings, "pa_context_get_source_output_info_list") &&
            find(library, p.operationUnref, "pa_operation_unref") && find(library, p.loopNew, "pa_mainloop_new") &&
            find(library, p.loopApi, "pa_mainloop_get_api") && find(library, p.iterate, "pa_mainloop_iterate") &&
            find(library, p.loopFree, "pa_mainloop_free");
        return all ? &p : nullptr;
    }();
    return loaded;
}

}  // namespace reminder::platform

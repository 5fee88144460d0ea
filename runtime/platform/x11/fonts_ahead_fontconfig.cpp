// Linux desktops: fontconfig's configuration and caches are loaded on a
// thread while Qt connects to the X server. FcInit() makes the default
// configuration, the one Qt's font database asks for; Qt's own FcInit()
// then finds it made. Where it fails, Qt's call tries again as always.
#include <fontconfig/fontconfig.h>

#include <thread>

#include "../fonts_ahead.h"

namespace rt::detail::platform {
namespace {

std::thread g_loading;

}  // namespace

void beginFontSystem() {
    g_loading = std::thread([] { FcInit(); });
}

void fontSystemReady() {
    if (g_loading.joinable()) g_loading.join();
}

}  // namespace rt::detail::platform

// What holds a break with hold_while_fullscreen: a presentation (the active
// window full screen on the primary monitor) or the desktop's
// do-not-disturb. The hold ends when neither is on any more.
#pragma once

#include <functional>
#include <memory>

#include "platform/desktop.h"

namespace reminder::detail {

struct HoldSources {
    std::function<bool()> presenting;
    std::function<std::unique_ptr<platform::Watch>(std::function<void()> ended)> watchPresenting;
    std::function<bool()> doNotDisturb;
    std::function<std::unique_ptr<platform::Watch>(std::function<void(bool on)>)> watchDoNotDisturb;
};

// The desktop's own.
HoldSources desktopHoldSources();

// Whether a break due now must wait.
bool mustHold(const HoldSources& sources);

// Watches both while it exists and calls ended (from the event loop, never
// inside its own making) once neither holds.
std::unique_ptr<platform::Watch> watchHold(const HoldSources& sources, std::function<void()> ended);

}  // namespace reminder::detail

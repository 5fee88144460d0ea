// What holds a break with hold_while_fullscreen: a presentation (the active
// window full screen on the primary monitor) or the desktop's
// do-not-disturb. The hold ends when neither is on any more, or once the
// break has waited as long as hold_limit_minutes allows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "hooks.h"
#include "platform/desktop.h"

namespace reminder::detail {

struct HoldSources {
    std::function<bool()> presenting;
    std::function<std::unique_ptr<platform::Watch>(std::function<void()> ended)> watchPresenting;
    std::function<bool()> doNotDisturb;
    std::function<std::unique_ptr<platform::Watch>(std::function<void(bool on)>)> watchDoNotDisturb;
    // The clock a hold's wait is counted on and a periodic timer on it;
    // without them a hold has no bound.
    std::function<std::int64_t()> now = nullptr;
    std::function<std::unique_ptr<rt::TickSource>(std::function<void()>)> makeTimer = nullptr;
};

// The desktop's own.
HoldSources desktopHoldSources();

// Whether a break due now must wait.
bool mustHold(const HoldSources& sources);
// What holds it, in the history's words: "fullscreen", "do_not_disturb",
// or empty for nothing.
const char* holdCause(const HoldSources& sources);

// Watches both while it exists and calls ended (from the event loop, never
// inside its own making) once neither holds, or once the bound has passed.
std::unique_ptr<platform::Watch> watchHold(const HoldSources& sources, std::function<void()> ended);

// How long a break waits at most, in minutes; 0: for as long as something
// holds it. For the hold going on (counted from its start: one that has
// waited longer ends at once) and for those to come.
void setHoldLimit(int minutes);
// The length of those minutes in milliseconds (a quick one for end-to-end
// tests); 60 000 unless set.
void setHoldMinute(std::int64_t milliseconds);

}  // namespace reminder::detail

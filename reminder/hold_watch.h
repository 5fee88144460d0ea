// What holds a break: with hold_while_fullscreen a presentation (the active
// window full screen on the primary monitor) or the desktop's
// do-not-disturb, with hold_while_in_call a call (a program recording from
// a microphone). The hold ends when none is on any more, or once the break
// has waited as long as hold_limit_minutes allows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "hooks.h"
#include "platform/desktop.h"

namespace reminder::detail {

struct HoldSources {
    std::function<bool()> presenting = nullptr;
    std::function<std::unique_ptr<platform::Watch>(std::function<void()> ended)> watchPresenting = nullptr;
    std::function<bool()> doNotDisturb = nullptr;
    std::function<std::unique_ptr<platform::Watch>(std::function<void(bool on)>)> watchDoNotDisturb = nullptr;
    // Null unless hold_while_in_call.
    std::function<bool()> inCall = nullptr;
    std::function<std::unique_ptr<platform::Watch>(std::function<void()> ended)> watchCallEnds = nullptr;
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

// Watches them all while it exists and calls ended (from the event loop,
// never inside its own making) once none holds, or once the bound has
// passed.
std::unique_ptr<platform::Watch> watchHold(const HoldSources& sources, std::function<void()> ended);

// What a held break waits for now, as the person is told: the end of a
// call while one holds it, else the end of the presentation (a
// do-not-disturb included).
enum class HeldBy { presentation, call };
HeldBy heldBy();

// How long a break waits at most, in minutes; 0: for as long as something
// holds it. For the hold going on (counted from its start: one that has
// waited longer ends at once) and for those to come.
void setHoldLimit(int minutes);
// The length of those minutes in milliseconds (a quick one for end-to-end
// tests); 60 000 unless set.
void setHoldMinute(std::int64_t milliseconds);

}  // namespace reminder::detail

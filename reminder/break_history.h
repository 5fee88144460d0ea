// What became of each break, gathered from the reminder's state object (put
// off, skipped, held, forgotten), from the break window (shown, and why it
// went) and from time away, into one row of the history per break.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "history_file.h"
#include "reminder.h"
#include "units.h"

namespace reminder::detail {

class BreakHistory {
public:
    struct Hooks {
        std::function<Millis()> now;                    // the runtime's clock
        std::function<std::string(Millis at)> isoTime;  // its moments as the file writes them
        std::function<std::string()> holdCause;         // what holds a break now
        std::function<void(const BreakRow&)> write;     // a break's row, once it is known
    };
    explicit BreakHistory(Hooks hooks) : m_hooks(std::move(hooks)) {}

    void setHoldCause(std::function<std::string()> cause) { m_hooks.holdCause = std::move(cause); }

    // From the reminder's state object.
    void told(Reminder::Hooks::Told what, Millis due);
    // The break window shown, and gone with why.
    void shown();
    void gone(rt::Closed why);
    // Back from time away that counted as a break, which lasted this long.
    void backFromAway(Millis awayFor);

private:
    struct Pending {
        Millis due = 0;
        int postponed = 0;
        std::optional<Millis> heldSince;
        Millis heldFor = 0;
        std::string heldBy;
        std::optional<Millis> shownAt;
        bool postponedWhileUp = false;  // the window closes and the break comes back
    };
    Pending& pending(Millis due);
    void endHold();
    void finish(BreakRow::Outcome outcome, int seconds);

    Hooks m_hooks;
    std::optional<Pending> m_pending;
    std::optional<Millis> m_lastBreakGone;
};

// The program's own, which writes to the history file while it is kept.
BreakHistory& programHistory();
// Kept from now on, or no longer; the file's rows past a year go when it
// is first kept.
void keepHistory(bool on);

}  // namespace reminder::detail

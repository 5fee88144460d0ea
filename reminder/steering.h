// The person's steering of the breaks, on one road: the notice's buttons,
// the tray menu and a later launch of the program (pauzio --postpone, ...)
// all come here. Each verb acts on the reminder's state object; what the
// reminder cannot know (a break is up, closing it) the program gives it at
// attach time.
#pragma once

#include <string>

#include "launch.h"

namespace reminder {

// Done, with the line that says what happened ("next break at 14:10
// (postponed)"), or refused, with the line that says why ("the reminder is
// stopped: there is no break to skip"). The lines are the terminal's;
// nothing waits: a break opens from the loop.
struct Steered {
    bool done = false;
    std::string line;
};

// pauseMinutes: for Steering::pause. Steering::status and ::none do
// nothing and say the status.
Steered steer(Steering steering, int pauseMinutes = 0);

// A pause ends now: armed again from this moment, as at its end.
Steered resumeFromPause();

// Whether a verb would do something now: the tray greys what would not,
// and the notice leaves out its button.
bool canSteer(Steering steering);
// Whether postpone and skip act on a short break now: one is up, or the
// next break to come is a short one (and no long break is up).
bool steersShortBreak();
bool canResume();

}  // namespace reminder

// How the process ends when something outside the program ends it: one
// call per platform, so that no fault ends the reminder without a word.
#pragma once

namespace rt::detail::platform {

// A write to a connection the other side has closed fails with an error
// instead of ending the process; a crash's signal prints
// one line on standard error, then ends the process as the signal would.
void sayHowTheProcessEnds();

}  // namespace rt::detail::platform

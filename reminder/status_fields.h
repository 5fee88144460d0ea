// What --status prints: the running copy answers in fields that read the
// same in every language ("state=armed next=2027-01-04T14:05:00+01:00"),
// which --status --script prints as they are, and the launch that asked
// turns them into a line in its own language ("next break at 14:05").
#pragma once

#include <string>
#include <string_view>

#include "status_line.h"

namespace reminder {

// "state=stopped"; "state=armed next=TIME", "state=postponed next=TIME";
// "state=held by=presentation" (or by=call); "state=paused until=TIME";
// with a short break to come first, " short=TIME" after them. TIME is the
// local time with its offset, ISO 8601, to the second. Fields may be added
// at the end.
std::string statusFields(const Outlook& outlook);

// The fields as a person reads them, in the language in use: "next break
// at 14:05", "next break at 14:10 (postponed)", "a break waits until the
// presentation ends" (or "the call"), "paused until 14:45", "stopped"; a
// short break to come first is a second clause ("next break at 15:00;
// short break at 14:20"). Fields it cannot read are shown as they are.
std::string statusWordsOf(std::string_view fields);

}  // namespace reminder

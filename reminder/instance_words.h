// What the copies of the program say to each other and to the person, on
// every platform: the names of the actions a later launch asks for, and
// the lines it prints when no copy can take them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch.h"

namespace reminder::detail {

// The actions of the running copy, as the desktop's application interface
// names them: "start", "settings", and one for each steering option.
inline constexpr std::string_view kStartAction = "start";
inline constexpr std::string_view kSettingsAction = "settings";
std::string_view actionOf(Steering steering);  // "postpone", "skip", "break-now", "pause"
std::optional<Steering> steeringOf(std::string_view action);

// One call a later launch makes to the running copy: bring its window
// forward, one of its actions ("start", "settings"), its status, or a
// steering verb (its action name, and the minutes of a pause), which the
// copy answers with the line to print.
struct CopyCall {
    enum class Kind { activate, action, status, steer };
    Kind kind = Kind::activate;
    std::string_view action{};
    int minutes = 0;
    friend bool operator==(const CopyCall&, const CopyCall&) = default;
};

// The calls that carry a launch to the running copy, in order.
std::vector<CopyCall> callsFor(const Launch& launch);

// "--pause 30", "--status": the option as the person gave it.
std::string optionOf(const Launch& launch);

// The line for standard error when a steering option finds no copy to
// take it; the reason says why there is none ("no session bus").
std::string noRunningCopy(const Launch& launch, std::string_view reason);

// The line for standard error when the running copy does not answer in
// time; `startsAlone`: this launch then runs a copy of its own.
std::string noAnswerWithin(int seconds, bool startsAlone);

// The line for standard error when a launch with --interval or --break
// hands over to a copy that keeps its own schedule.
std::string keepsItsOwnSchedule(const Launch& launch);

// What --status prints of the running copy's fields: the fields themselves
// with --script, else the words in this run's language.
std::string statusLine(const Launch& launch, const std::string& fields);

}  // namespace reminder::detail

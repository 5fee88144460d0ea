// The action names and the lines of a launch that hands over.
#include "instance_words.h"

#include "status_fields.h"
#include "texts.h"

namespace reminder::detail {
namespace {

struct Named {
    Steering steering;
    std::string_view action;
};
constexpr Named kActions[] = {{Steering::postpone, "postpone"},
                              {Steering::skip, "skip"},
                              {Steering::breakNow, "break-now"},
                              {Steering::pause, "pause"}};

}  // namespace

std::string_view actionOf(Steering steering) {
    for (const Named& named : kActions)
        if (named.steering == steering) return named.action;
    return {};
}

std::optional<Steering> steeringOf(std::string_view action) {
    for (const Named& named : kActions)
        if (named.action == action) return named.steering;
    return std::nullopt;
}

std::vector<CopyCall> callsFor(const Launch& launch) {
    using Kind = CopyCall::Kind;
    if (launch.steering == Steering::status) return {{Kind::status}};
    if (launch.steering != Steering::none)
        return {{Kind::steer, actionOf(launch.steering), launch.steering == Steering::pause ? launch.pauseMinutes : 0}};
    std::vector<CopyCall> calls;
    if (launch.start) calls.push_back({Kind::action, kStartAction});
    if (launch.settings) calls.push_back({Kind::action, kSettingsAction});
    // --hidden leaves the window where it is (an autostart entry must not
    // pop it up); the settings window comes without it.
    if (!launch.hidden && !launch.settings) calls.push_back({Kind::activate});
    return calls;
}

std::string optionOf(const Launch& launch) {
    if (launch.steering == Steering::status) return "--status";
    std::string option = "--" + std::string(actionOf(launch.steering));
    if (launch.steering == Steering::pause) option += " " + std::to_string(launch.pauseMinutes);
    return option;
}

std::string noRunningCopy(const Launch& launch, std::string_view reason) {
    return "pauzio: " + filled(translate("Instance", "no running copy of Pauzio to take %1 (%2); start it first"),
                               {optionOf(launch), reason});
}

std::string noAnswerWithin(int seconds, bool startsAlone) {
    const std::string text =
        startsAlone
            ? translate("Instance", "the running copy of Pauzio did not answer within %1 s; this one starts on its own")
            : translate("Instance", "the running copy of Pauzio did not answer within %1 s");
    return "pauzio: " + filled(text, {std::to_string(seconds)});
}

std::string keepsItsOwnSchedule(const Launch& launch) {
    return "pauzio: " +
           filled(translate("Instance", "a copy of Pauzio runs already and keeps its own schedule (not %1)"),
                  {launch.scheduleOptions});
}

std::string statusLine(const Launch& launch, const std::string& fields) {
    return launch.script ? fields : statusWordsOf(fields);
}

}  // namespace reminder::detail

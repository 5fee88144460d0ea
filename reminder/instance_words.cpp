// The action names and the lines of a launch that hands over.
#include "instance_words.h"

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

std::string optionOf(const Launch& launch) {
    if (launch.steering == Steering::status) return "--status";
    std::string option = "--" + std::string(actionOf(launch.steering));
    if (launch.steering == Steering::pause) option += " " + std::to_string(launch.pauseMinutes);
    return option;
}

std::string noRunningCopy(const Launch& launch, std::string_view reason) {
    return "pauzio: no running copy of Pauzio to take " + optionOf(launch) + " (" + std::string(reason) +
           "); start it first";
}

}  // namespace reminder::detail

// Platforms without a way for one copy to reach another: every copy runs
// alone, and a steering option has no copy to act on.
#include <cstdio>

#include "instance.h"
#include "instance_words.h"
#include "texts.h"

namespace reminder {

std::optional<int> handOver(const Launch& launch) {
    if (launch.steering == Steering::none) return std::nullopt;
    const std::string line = detail::noRunningCopy(launch, translate("Instance", "this build cannot reach one"));
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

std::optional<int> serve(const Launch&, InstanceHooks) { return std::nullopt; }

}  // namespace reminder

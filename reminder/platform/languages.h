// The languages the person reads, from the desktop's own setting; one file
// per platform chosen in CMake.
#pragma once

#include <string>
#include <vector>

namespace reminder::platform {

// The person's languages, most wanted first, as the system names them
// ("zh_CN", "zh-Hans-CN", "en_US", "C"). Empty when the system says none.
std::vector<std::string> systemLanguages();

}  // namespace reminder::platform

// Platforms without idle, sleep, lock or notification sources: nothing is
// watched and no notice is shown.
#include "../desktop.h"

namespace reminder::platform {

std::unique_ptr<Watch> watchIdle(int, std::function<void(bool)>) { return nullptr; }
std::unique_ptr<Watch> watchSleep(std::function<void(bool)>) { return nullptr; }
std::unique_ptr<Watch> watchLock(std::function<void(bool)>) { return nullptr; }
void showNotice(const std::string&, const std::string&, int, const std::vector<NoticeAction>&,
                std::function<void(const std::string&)>) {}
void withdrawNotice() {}
bool presenting() { return false; }
std::unique_ptr<Watch> watchPresentingEnds(std::function<void()>) { return nullptr; }
bool inCall() { return false; }
std::unique_ptr<Watch> watchCallEnds(std::function<void()>) { return nullptr; }
bool doNotDisturb() { return false; }
std::unique_ptr<Watch> watchDoNotDisturb(std::function<void(bool)>) { return nullptr; }

}  // namespace reminder::platform

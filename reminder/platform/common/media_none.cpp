// No media players to reach: nothing is found, paused or played, and
// nothing is watched.
#include "../media.h"

namespace reminder::platform {

void findPlayingPlayers(std::function<void(const std::string&)>) {}
void pausePlayer(const std::string&) {}
void playPlayer(const std::string&) {}
std::unique_ptr<Watch> watchPlayers(std::function<void(const std::string&, PlayerStatus)>) { return nullptr; }

}  // namespace reminder::platform

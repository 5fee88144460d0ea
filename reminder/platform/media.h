// The session's media players (MPRIS players on the session bus, by their
// unique bus names): which play, pausing and playing one, and watching
// what they report. Every call is asynchronous and bounded: a player that
// does not answer is left out, and nothing waits for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "desktop.h"

namespace reminder::platform {

enum class PlayerStatus { playing, paused, stopped, gone };

// Calls found(player) for each player that plays now, as each answers.
// Where the desktop has no players, never.
void findPlayingPlayers(std::function<void(const std::string& player)> found);

// Asks the player to pause or to play; the answer is not awaited.
void pausePlayer(const std::string& player);
void playPlayer(const std::string& player);

// While it exists: changed(player, status) each time a player reports its
// playback status, and gone when it leaves the bus (or gives up its
// player's name). Null where nothing tells.
std::unique_ptr<Watch> watchPlayers(std::function<void(const std::string& player, PlayerStatus)> changed);

}  // namespace reminder::platform

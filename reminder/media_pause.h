// The music and videos paused for a break (pause_media): the players that
// play when a break opens are paused, and when it ends exactly those play
// again, but a player the person started or stopped meanwhile is left as
// the person left it, and one that left the bus is forgotten. The players
// are watched only while a break is up.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/media.h"

namespace reminder::detail {

class MediaPause {
public:
    struct Players {
        std::function<void(std::function<void(const std::string&)> found)> findPlaying;
        std::function<void(const std::string&)> pause, play;
        std::function<std::unique_ptr<platform::Watch>(std::function<void(const std::string&, platform::PlayerStatus)>)>
            watch;
    };
    // The session's own.
    static Players desktopPlayers();

    explicit MediaPause(Players players = desktopPlayers());

    // A break opened: the players that play are paused. A second call
    // before the end changes nothing.
    void breakOpened();
    // The break ended, however: those paused play again.
    void breakEnded();

private:
    void reported(const std::string& player, platform::PlayerStatus status);

    Players m_players;
    std::unique_ptr<platform::Watch> m_watch;
    // Paused for this break and not touched since.
    std::set<std::string> m_paused;
    // Exists while a break is up: an answer that comes after its end, or
    // after this object, finds it gone and does nothing.
    std::shared_ptr<int> m_break;
};

}  // namespace reminder::detail

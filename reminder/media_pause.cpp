// Which players the break paused, and which of them the person touched.
#include "media_pause.h"

namespace reminder::detail {

MediaPause::Players MediaPause::desktopPlayers() {
    return {.findPlaying = platform::findPlayingPlayers,
            .pause = platform::pausePlayer,
            .play = platform::playPlayer,
            .watch = platform::watchPlayers};
}

MediaPause::MediaPause(Players players) : m_players(std::move(players)) {}

void MediaPause::breakOpened() {
    if (m_break || !m_players.findPlaying) return;
    m_break = std::make_shared<int>(0);
    // Watched before any is paused: no change of the person's falls between.
    if (m_players.watch)
        m_watch = m_players.watch(
            [this](const std::string& player, platform::PlayerStatus status) { reported(player, status); });
    m_players.findPlaying([this, during = std::weak_ptr<int>(m_break)](const std::string& player) {
        if (during.expired() || !m_paused.insert(player).second) return;
        if (m_players.pause) m_players.pause(player);
    });
}

void MediaPause::reported(const std::string& player, platform::PlayerStatus status) {
    // Paused is what the break's own pause makes a player say. Playing or
    // stopped after it is the person's doing; gone is gone.
    if (status != platform::PlayerStatus::paused) m_paused.erase(player);
}

void MediaPause::breakEnded() {
    m_watch.reset();
    m_break.reset();
    const std::set<std::string> paused = std::move(m_paused);
    m_paused.clear();
    if (m_players.play)
        for (const std::string& player : paused) m_players.play(player);
}

}  // namespace reminder::detail

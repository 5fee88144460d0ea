// The reminder's one state object: when the next break is due and why.
// The grid of the Start click (a break at every whole interval from it),
// a notice some seconds before a break, a restart once the person is back
// from time away, and the person's own steering: a break postponed,
// skipped, taken now, or the reminder paused for a while. It decorates the
// reminder timer's own ticks, so the handlers keep the state they hold
// (the Start/Stop caption and the timer's interval) and the runtime keeps
// building each break ahead of its tick. A pause is the program's own Stop
// and, at its end, the program's own Start, pressed through a hook, so the
// caption and the timer say what they always say.
// Short breaks, if on, come on a grid of their own from the same origin,
// between the long ones (reminder/short_breaks.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "hooks.h"

namespace reminder {

using Millis = std::int64_t;

class Reminder final : public rt::TickSource {
public:
    enum class State { stopped, armed, paused };
    // Why the next break comes when it does.
    enum class Why { grid, postponed, held };

    struct Hooks {
        rt::TickMaker makeTicks;          // the timer's own ticks, on the grid of their arming
        std::function<void()> openBreak;  // raises the timer's tick: the break opens
        std::function<std::unique_ptr<rt::TickSource>(std::function<void()>)> makeTimer;  // on the same clock
        std::function<Millis()> now;                                                      // that clock
        std::function<Millis()> armedFrom = nullptr;  // when the grid armed now starts, on it (null: now)
        std::function<void(int seconds)> showNotice;  // the notice before a break
        std::function<void()> withdrawNotice;         // the notice is no longer true
        std::function<bool()> awayLongEnough;         // nobody there: a break would find no one
        std::function<bool()> breakShown;             // a break is up
        // Where breaks wait while the person presents or does not want to
        // be disturbed (null: never): whether one must wait now, and a watch
        // that calls back once that ends (nothing is watched while no break
        // waits).
        std::function<bool()> mustWait = nullptr;
        std::function<std::shared_ptr<void>(std::function<void()> ended)> watchUntilFree = nullptr;
        // The notice, if on, says that the break waits (null: nothing said).
        std::function<void()> showHeldNotice = nullptr;
        // The program's own click on Start/Stop, which arms or disarms this
        // reminder through the timer's interval.
        std::function<void()> pressStartStop = nullptr;
        // The state or the next break's time may have changed: what shows
        // it is written again (null: nothing shows it).
        std::function<void()> changed = nullptr;
        // Told what became of the coming break, with the moment it was due
        // (null: nobody is told): put off, skipped before it opened, held
        // as it fell due, or forgotten with the grid (Start, Stop, a
        // restart after time away).
        enum class Told { postponed, skipped, held, reset };
        std::function<void(Told, Millis due)> told = nullptr;
        // A short break opens, and whether one is up (null: none ever).
        std::function<void()> openShortBreak = nullptr;
        std::function<bool()> shortBreakShown = nullptr;
        // A moment before each short break: its window is made ready.
        std::function<void()> prepareShortBreak = nullptr;
    };

    explicit Reminder(Hooks hooks);
    ~Reminder() override;

    // What the timer's interval does: Start arms the grid from now, Stop
    // disarms it.
    void arm(int intervalMs) override;
    void disarm() override;

    // The person is back from time away, which was a break: the grid
    // starts again from now.
    void restart();
    // The coming break (or the one up, or the one just announced) comes
    // this much later; the grid keeps its origin.
    void postpone(Millis by);
    // The coming break does not open; the next one comes on the grid.
    void skip();
    // A break opens at once, as if its time had come; the grid is kept.
    // Stopped or paused too: there is no hour to bring forward, but the
    // person asked for a break.
    void breakNow();
    // Disarmed for a while (Stop), then armed again from that moment
    // (Start); a pause during a pause counts from itself. False where
    // there is nothing to pause: the reminder is stopped.
    bool pause(Millis length);
    // A pause ends now, as if its time had come. False where none runs.
    bool resume();

    // A break that waits opens now, from the loop; nothing if none waits.
    void letHeldBreakGo();

    // The notice, if shown, is no longer true (the break is up).
    void withdrawNotice() { withdraw(); }

    // A notice this many seconds before each break; 0: none.
    void setNoticeSeconds(int seconds);

    State state() const { return m_state; }
    std::optional<Millis> nextBreak() const;
    Why why() const;
    // A break fell due while the person presented (or did not want to be
    // disturbed), and waits.
    bool held() const { return static_cast<bool>(m_held); }
    // Until when a paused reminder waits.
    std::optional<Millis> pausedUntil() const;
    // How many times in a row the coming break (or the one up) has been
    // postponed: none once a break has ended other than by postponing
    // (breakEnded), time away counted as one, or the reminder was armed.
    int postponesInRow() const { return m_postponesInRow; }
    void breakEnded() { m_postponesInRow = 0; }

    // A short break every this many milliseconds on the grid; 0: none.
    // None within one such interval before a long break (the long one
    // comes instead), none while a long break is up, waits or the reminder
    // is paused.
    void setShortInterval(Millis interval);
    // The next short break before the next long one, or nothing.
    std::optional<Millis> nextShortBreak() const;
    // Whether the next break to come is a short one.
    bool shortComesFirst() const;
    // The coming short break (or the one up) comes this much later, or
    // does not come: the next one keeps its place on the grid.
    void postponeShort(Millis by);
    void skipShort();

private:
    Millis nextGridTick() const;
    void gridTick();
    void open();
    void armNotice();
    void noticeDue();
    void withdraw();
    void armOnce(rt::TickSource& timer, Millis at);
    void clearSteering();
    void planShort();
    void planShortAt(Millis at);
    void shortDue();
    bool shortFits(Millis at) const;
    Millis nextShortSlot(Millis after) const;

    Hooks m_hooks;
    std::unique_ptr<rt::TickSource> m_ticks, m_notice, m_postponed, m_resume, m_now;
    State m_state = State::stopped;
    int m_interval = 0;
    Millis m_origin = 0;
    int m_noticeSeconds = 0;
    bool m_noticeShown = false;
    bool m_skipNext = false;
    std::optional<Millis> m_postponedTo;
    std::shared_ptr<void> m_held;  // the watch of a break that waits
    Millis m_resumeAt = 0;
    int m_postponesInRow = 0;
    void pressStartStop();
    void changed() const;
    void tell(Hooks::Told what, Millis due);
    std::unique_ptr<rt::TickSource> m_short;
    Millis m_shortInterval = 0;
    std::optional<Millis> m_shortAt;  // the next short break, if one fits before the long one
    bool m_shortEarly = false;        // the timer comes first to prepare it
};

}  // namespace reminder

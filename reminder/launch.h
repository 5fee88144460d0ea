// What this run was asked to do: the schedule from the settings files and
// the command line, and whether to arm the reminder and start in the tray.
// Read before any display is opened; the program sees no Qt type.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace reminder {

struct Schedule {
    int intervalMinutes = 60;  // from one break to the next
    int breakMinutes = 5;      // length of a break
    // Around the breaks, each off by default.
    int noticeSeconds = 0;             // a notice this long before each break; 0: none
    int awayMinutes = 0;               // time away this long counts as a break; 0: not watched
    bool allScreens = false;           // a break covers every monitor
    int postponeMinutes = 5;           // how much later a postponed break comes
    bool trayMenu = false;             // the tray icon has a menu to steer the breaks
    bool holdWhileFullScreen = false;  // a break waits while a window is full screen or do-not-disturb is on
    bool holdWhileInCall = false;      // a break waits while a program records from a microphone
    int holdLimitMinutes = 60;         // how long such a break waits at most; 0: as long as it is held
    bool pauseMedia = false;           // the media players that play are paused for a break
    bool history = false;              // each break is recorded in the history file
    bool strict = false;               // no Escape and no skip; postpones bounded by strictPostpones
    int strictPostpones = 1;           // with strict, postpones of one break in a row
    // Short breaks between the long ones.
    int shortIntervalMinutes = 0;  // a short break this often; 0: none
    int shortSeconds = 20;         // length of a short break
    // The language of the texts: "" (unset) the desktop's for the added
    // texts, the program's first texts as written; "system" or a language
    // with a catalogue ("en", "zh_CN") for every text.
    std::string language{};
    friend bool operator==(const Schedule&, const Schedule&) = default;
};

// What a run asks of the copy that already runs on the session, with no
// window of its own: put the coming break off, skip it, take one now,
// pause the reminder, or say when the next break comes.
enum class Steering { none, postpone, skip, breakNow, pause, status };
inline constexpr int kLongestPauseMinutes = 1440;  // a day

struct Launch {
    Schedule schedule;
    bool start = false;     // armed at launch, as if Start had been clicked
    bool hidden = false;    // starts in the tray, as if minimised
    bool settings = false;  // the settings window: in the running copy, or alone
    // The command line's settings (key -> value), which stay over the files
    // when they are read again while the program runs.
    std::map<std::string, int> commandLine{};
    Steering steering = Steering::none;
    int pauseMinutes = 0;              // for Steering::pause
    bool script = false;               // --status in its fields for scripts
    std::string scheduleOptions = {};  // "--interval, --break": those given, for a copy of its own
};

// This run's launch; the defaults until handleCommandLine has run.
const Launch& launch();

// Reads the settings files and the command line. --help, --version,
// --autostart and usage errors are handled here, with no display: the
// process should then end with the returned code (0, 1, or 2 for a usage
// error). Otherwise returns nothing and launch() holds what to do.
std::optional<int> handleCommandLine(int argc, char** argv);

// Replaces this run's launch (tests, and a reload of the settings).
void setLaunch(const Launch& launch);

// Reads the settings files again while the program runs, with the command
// line's values over them; their problems go to standard error in the same
// lines as at start. The result becomes this run's schedule; returns the
// schedule before, or nothing when it is unchanged. When the files now
// contradict a command-line value (--interval 10 with break_minutes=15),
// the schedule stays as it was, with one line saying so.
std::optional<Schedule> reloadSettings();

}  // namespace reminder

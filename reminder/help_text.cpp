// The text of --help, made from the settings table; the manual page is
// made from it at build time.
#include <cctype>
#include <string>

#include "command_line.h"
#include "settings_table.h"

namespace reminder::detail {

namespace {

std::string wrapped(const std::string& text, const std::string& indent) {
    constexpr std::size_t kWidth = 76;
    std::string out, line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > kWidth) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) out += indent + line + "\n";
    return out;
}

std::string synopsisOptions() {
    std::string options = "[--start] [--hidden] [--settings]";
    for (const SettingKey& key : settingKeys())
        if (!key.option.empty()) options += " [--" + std::string(key.option) + " " + optionValueName(key) + "]";
    return options;
}

std::string settingOptions() {
    std::string text;
    for (const SettingKey& key : settingKeys()) {
        if (key.option.empty()) continue;
        std::string help(key.help);
        help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
        text += "    --" + std::string(key.option) + " " + optionValueName(key) + "\n";
        const std::string range = key.kind == SettingKey::Kind::flag
                                      ? "true or false"
                                      : std::to_string(key.min) + " to " + std::to_string(key.max);
        text +=
            wrapped(help + ", " + range + (key.zeroTurnsOff ? " or 0 for off" : "") + ", for this run.", "        ");
    }
    return text;
}

std::string settingsFileLines() {
    std::string text;
    for (const SettingKey& key : settingKeys()) {
        const std::string entry = std::string(key.name) + "=" + defaultValue(key);
        text += "            " + entry + std::string(entry.size() < 23 ? 23 - entry.size() : 1, ' ') + "; " +
                allowedValues(key) + ": " + std::string(key.help) + "\n";
    }
    return text;
}

}  // namespace

std::string helpText() {
    return R"(NAME
    pauzio - a break reminder: a full-screen stretching chart every hour

SYNOPSIS
    pauzio )" +
           synopsisOptions() + R"(
    pauzio --settings
    pauzio --postpone | --skip | --break-now | --pause MINUTES | --status
    pauzio --autostart on|off
    pauzio --history [DAYS]
    pauzio --help | --version

DESCRIPTION
    Once Start (开始) is clicked, Pauzio covers the primary screen with a
    chart of office stretches and a countdown at every full interval from
    that click: by default five minutes every hour. Escape ends a break
    early, except with strict=true. Minimised, the window waits in the
    tray.

    One copy runs in a session. Started again, Pauzio hands over to the
    copy that runs (on the session bus, as io.github.pauzio.Pauzio) and
    ends: that copy shows its window, from the tray too, and --start arms
    it if it is stopped. The steering options below act on the running
    copy the same way.

OPTIONS
    --start
        Arm the reminder at launch, as if Start had been clicked.
    --hidden
        Start in the tray, as if minimised. Without a tray the window
        starts minimised on the taskbar. Handed to a running copy, it
        leaves that copy's window where it is.
    --settings
        Open the settings window, in the running copy if there is one.
        With none running, open the window alone, with nothing armed, and
        end when it closes. It saves into the person's settings file below.
)" + settingOptions() +
           R"(    --autostart on|off
        on: start with the session, armed and in the tray (a desktop entry
        running pauzio --start --hidden); off: no longer. Then exit.
    --postpone
        The running copy's coming break (or the one up, which closes)
        comes postpone_minutes later, 5 by default.
    --skip
        The running copy's coming break does not open (one that is up
        closes); the next one comes at its time. Refused with
        strict=true.
    --break-now
        The running copy opens a break at once.
    --pause MINUTES
        The running copy holds its breaks for 1 to 1440 minutes, then
        starts its interval again; its button reads 开始 meanwhile, and a
        click on it ends the pause at once.
    --status
        Print when the running copy's next break comes: next break at
        HH:MM, paused until HH:MM, or stopped.
    --history [DAYS]
        Print the history of breaks for the last DAYS days (1 to 366, 7
        by default), one line a day, oldest first, and exit; no running
        copy or display is needed. Each line is the date (YYYY-MM-DD),
        then NAME=COUNT fields separated by one space, always in this
        order: taken (to the end), ended_early, skipped, postponed (breaks
        put off at least once), held (breaks that waited), away (time
        away that counted as a break). A script splits on spaces, then on
        '='; fields may be added at the end.
    -h, --help
        Show this text and exit.
    -v, --version
        Show the version and exit.

FILES
    $XDG_CONFIG_HOME/pauzio/pauzio.conf (~/.config/pauzio/pauzio.conf)
        The person's settings. Pauzio reads it at start and again each
        time it changes; only the settings window writes it, keeping its
        comments and every other line.
    /etc/xdg/pauzio/pauzio.conf (each folder of $XDG_CONFIG_DIRS)
        System-wide defaults; the person's own values come first.
        Both are INI files with one group, shown here with the defaults:
            [reminder]
)" + settingsFileLines() +
           R"(        A value that is not allowed is named on standard error and
        ignored: the value of the next file is used, or else the default.
        The options above come before both files.
    $XDG_CONFIG_HOME/autostart/io.github.pauzio.Pauzio.desktop
        The entry that --autostart on writes and --autostart off removes.
    $XDG_DATA_HOME/pauzio/history.csv (~/.local/share/pauzio/history.csv)
        With history=true, one line per break, under the header
        due,kind,outcome,seconds,postponed,held_minutes,held_by: when it
        was due (ISO 8601 local time with offset), long, taken,
        ended_early, skipped or away, how many seconds it was up (away:
        how long the person was away), how many times it was put off, how
        many minutes it waited and for what (fullscreen, do_not_disturb).
        Rows due more than a year ago are dropped at start.

EXIT STATUS
    0 after the main window was closed, after --help, --version,
    --autostart and --history, and once a running copy has taken over; 1
    when the autostart entry cannot be written or removed, when the
    history cannot be read, and when a steering option finds no running
    copy or the running copy cannot do it (a stopped reminder has no break
    to postpone); 2 for a command line that
    is not understood; 255 after a fatal error (no display, for one).
)";
}

}  // namespace reminder::detail

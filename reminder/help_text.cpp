// The text of --help, made from the settings table, in the language in use;
// the manual pages are made from it at build time. Each paragraph is one
// text of the catalogue, filled here to the width of a terminal.
#include <cctype>
#include <string>

#include "command_line.h"
#include "settings_table.h"
#include "text_fill.h"
#include "texts.h"

namespace reminder::detail {

namespace {

constexpr std::size_t kWidth = 76;

std::string wrapped(const std::string& text, const std::string& indent) { return filledLines(text, indent, kWidth); }

std::string paragraph(const std::string& text) { return wrapped(text, "    "); }

// An item: its tag, then what it does one step deeper.
std::string item(const std::string& tag, const std::string& text) {
    return "    " + tag + "\n" + wrapped(text, "        ");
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
        std::string help = translate("Settings", key.help.data());
        if (std::islower(static_cast<unsigned char>(help[0])))
            help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
        const std::string low = std::to_string(key.min), high = std::to_string(key.max);
        const std::string range = key.kind == SettingKey::Kind::flag ? translate("Settings", "true or false")
                                  : key.zeroTurnsOff ? filled(translate("Help", "%1 to %2 or 0 for off"), {low, high})
                                                     : filled(translate("Help", "%1 to %2"), {low, high});
        text += item("--" + std::string(key.option) + " " + optionValueName(key),
                     filled(translate("Help", "%1, %2, for this run."), {help, range}));
    }
    return text;
}

std::string settingsFileLines() {
    std::string text;
    for (const SettingKey& key : settingKeys()) {
        const std::string entry = std::string(key.name) + "=" + defaultValue(key);
        text += "            " + entry + std::string(entry.size() < 23 ? 23 - entry.size() : 1, ' ') + "; " +
                allowedValues(key) + ": " + translate("Settings", key.help.data()) + "\n";
    }
    return text;
}

std::string heading(const std::string& name) { return name + "\n"; }

}  // namespace

std::string helpText() {
    std::string help;
    help += heading(translate("Help", "NAME"));
    help += "    pauzio - " + translate("Help", "a break reminder: a full-screen stretching chart every hour") + "\n\n";
    help += heading(translate("Help", "SYNOPSIS"));
    help += "    pauzio " + synopsisOptions() + "\n";
    help += "    pauzio --settings\n";
    help += "    pauzio --postpone | --skip | --break-now | --pause MINUTES | --status [--script]\n";
    help += "    pauzio --autostart on|off\n";
    help += "    pauzio --history [DAYS] [--script]\n";
    help += "    pauzio --help | --version\n\n";

    help += heading(translate("Help", "DESCRIPTION"));
    help += paragraph(translate(
        "Help",
        "Once Start (开始) is clicked, Pauzio covers the primary screen with a chart of office stretches and a "
        "countdown at every full interval from that click: by default five minutes every hour. Escape ends a "
        "break early, except with strict=true. Minimised, the window waits in the tray."));
    help += "\n";
    help += paragraph(translate(
        "Help",
        "One copy runs in a session. Started again, Pauzio hands over to the copy that runs (on the session bus, "
        "as io.github.pauzio.Pauzio) and ends: that copy shows its window, from the tray too, and --start arms it "
        "if it is stopped. The steering options below act on the running copy the same way."));
    help += "\n";
    help += paragraph(translate(
        "Help",
        "Pauzio speaks the language of the desktop (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Chinese under a Chinese "
        "locale, English otherwise. What a script reads stays the same in every language: the exit status, and "
        "the fields of --status --script and --history --script."));
    help += "\n";

    help += heading(translate("Help", "OPTIONS"));
    help += item("--start", translate("Help", "Arm the reminder at launch, as if Start had been clicked."));
    help +=
        item("--hidden",
             translate("Help",
                       "Start in the tray, as if minimised. Without a tray the window starts minimised on the taskbar. "
                       "Handed to a running copy, it leaves that copy's window where it is."));
    help +=
        item("--settings",
             translate("Help",
                       "Open the settings window, in the running copy if there is one. With none running, open the "
                       "window alone, with nothing armed, and end when it closes. It saves into the person's settings "
                       "file below."));
    help += settingOptions();
    help += item("--autostart on|off",
                 translate("Help",
                           "on: start with the session, armed and in the tray (a desktop entry running pauzio --start "
                           "--hidden); off: no longer. Then exit."));
    help +=
        item("--postpone",
             translate("Help",
                       "The running copy's coming break (or the one up, which closes) comes postpone_minutes later, 5 "
                       "by default."));
    help +=
        item("--skip",
             translate("Help",
                       "The running copy's coming break does not open (one that is up closes); the next one comes at "
                       "its time. Refused with strict=true."));
    help += item("--break-now", translate("Help", "The running copy opens a break at once."));
    help +=
        item("--pause MINUTES",
             translate("Help",
                       "The running copy holds its breaks for 1 to 1440 minutes, then starts its interval again; its "
                       "button reads 开始 meanwhile, and a click on it ends the pause at once."));
    help +=
        item("--status",
             translate("Help",
                       "Print when the running copy's next break comes: next break at HH:MM, paused until HH:MM, or "
                       "stopped, in the language of the desktop."));
    help +=
        item("--history [DAYS]",
             translate("Help",
                       "Print the history of breaks for the last DAYS days (1 to 366, 7 by default), one line a day, "
                       "oldest first, and exit; no running copy or display is needed. Each line is the date "
                       "(YYYY-MM-DD), then how many breaks were taken (to the end), ended early, skipped, postponed "
                       "(put off at least once), held (they waited) and away (time away that counted as a break)."));
    help +=
        item("--script",
             translate("Help",
                       "With --status or --history: print fields that read the same in every language, NAME=VALUE "
                       "separated by one space; a script splits on spaces, then on the first '='. Fields may be added "
                       "at the end. --status gives state (stopped, armed, postponed, held or paused), then next=TIME "
                       "(armed, postponed), by=presentation or by=call (held) or until=TIME (paused), and short=TIME "
                       "when a short break comes first; TIME is local ISO 8601 time with its offset, such as "
                       "2027-01-04T14:05:00+01:00. --history gives the date, then taken, ended_early, skipped, "
                       "postponed, held and away, always in this order."));
    help += item("-h, --help", translate("Help", "Show this text and exit."));
    help += item("-v, --version", translate("Help", "Show the version and exit."));
    help += "\n";

    help += heading(translate("Help", "FILES"));
    help += item("$XDG_CONFIG_HOME/pauzio/pauzio.conf (~/.config/pauzio/pauzio.conf)",
                 translate("Help",
                           "The person's settings. Pauzio reads it at start and again each time it changes; only the "
                           "settings window writes it, keeping its comments and every other line."));
    help +=
        item("/etc/xdg/pauzio/pauzio.conf (" + translate("Help", "each folder of $XDG_CONFIG_DIRS") + ")",
             translate("Help",
                       "System-wide defaults; the person's own values come first. Both are INI files with one group, "
                       "shown here with the defaults:"));
    help += "            [reminder]\n" + settingsFileLines();
    help +=
        wrapped(translate("Help",
                          "A value that is not allowed is named on standard error and ignored: the value of the next "
                          "file is used, or else the default. The options above come before both files."),
                "        ");
    help += item("$XDG_CONFIG_HOME/autostart/io.github.pauzio.Pauzio.desktop",
                 translate("Help", "The entry that --autostart on writes and --autostart off removes."));
    help +=
        item("$XDG_DATA_HOME/pauzio/history.csv (~/.local/share/pauzio/history.csv)",
             translate("Help",
                       "With history=true, one line per break, under the header "
                       "due,kind,outcome,seconds,postponed,held_minutes,held_by: when it was due (ISO 8601 local time "
                       "with offset), long, taken, ended_early, skipped or away, how many seconds it was up (away: how "
                       "long the person was away), how many times it was put off, how many minutes it waited and for "
                       "what (fullscreen, do_not_disturb). Rows due more than a year ago are dropped at start."));
    help += "\n";

    help += heading(translate("Help", "EXIT STATUS"));
    help += paragraph(translate(
        "Help",
        "0 after the main window was closed, after --help, --version, --autostart and --history, and once a "
        "running copy has taken over; 1 when the autostart entry cannot be written or removed, when the history "
        "cannot be read, and when a steering option finds no running copy or the running copy cannot do it (a "
        "stopped reminder has no break to postpone); 2 for a command line that is not understood; 255 after a "
        "fatal error (no display, for one). The same in every language."));
    return help;
}

}  // namespace reminder::detail

// Once, before any display is opened: the command line, the settings
// files, and the options that end the process at once.
#include "launch.h"

#include <cstdio>

#include "command_line.h"
#include "history_file.h"
#include "platform/autostart.h"
#include "platform/paths.h"
#include "settings.h"
#include "settings_table.h"
#include "texts.h"

namespace reminder {
namespace {

void printLines(std::FILE* stream, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
}

Launch& launchState() {
    static Launch state;
    return state;
}

// "pauzio: " and a message of the catalogue, filled.
std::string said(const std::string& text, std::initializer_list<std::string_view> values) {
    return "pauzio: " + filled(text, values);
}

// One line a day, oldest first; a file not there yet is days with no break.
// The script form is the same in every language.
int printHistory(int days, bool script) {
    const std::string path = platform::historyFile();
    const auto text = readHistory(path);
    if (!text && historyThere(path)) {
        printLines(stderr, {said(translate("Messages", "the history %1 cannot be read"), {path})});
        return 1;
    }
    if (!text)
        printLines(stderr,
                   {said(translate("Messages", "no history at %1 yet; history=true records the breaks"), {path})});
    std::vector<std::string> lines;
    for (const HistoryDay& day :
         historyDays(text.value_or(std::string()), localDate(std::chrono::system_clock::now()), days))
        lines.push_back(script ? historyDayLine(day) : historyDayWords(day));
    printLines(stdout, lines);
    return 0;
}

}  // namespace

const Launch& launch() { return launchState(); }

void setLaunch(const Launch& launch) { launchState() = launch; }

std::optional<int> handleCommandLine(int argc, char** argv) {
    using detail::CommandLine;
    const CommandLine line = detail::parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (line.action) {
        case CommandLine::Action::usageError:
            printLines(stderr, {"pauzio: " + line.error});
            return 2;
        case CommandLine::Action::help:
            std::fputs(detail::helpText().c_str(), stdout);
            return 0;
        case CommandLine::Action::version:
            printLines(stdout, {detail::versionLine()});
            return 0;
        case CommandLine::Action::autostartOn:
        case CommandLine::Action::autostartOff: {
            const auto result = platform::setAutostart(line.action == CommandLine::Action::autostartOn);
            printLines(result.ok ? stdout : stderr, {"pauzio: " + result.message});
            return result.ok ? 0 : 1;
        }
        case CommandLine::Action::history:
            return printHistory(line.historyDays, line.script);
        case CommandLine::Action::run:
            break;
    }
    // A steering option acts on the running copy, with that copy's settings.
    if (line.steering != Steering::none) {
        launchState() = {
            .schedule = {}, .steering = line.steering, .pauseMinutes = line.pauseMinutes, .script = line.script};
        return std::nullopt;
    }
    const auto resolved = detail::resolveSchedule(detail::readSettings(platform::settingsFiles()), line.schedule);
    if (!resolved.usageError.empty()) {
        printLines(stderr,
                   {"pauzio: " + filled(translate("CommandLine", "%1; see pauzio --help"), {resolved.usageError})});
        return 2;
    }
    // Problems in the files are told, and the program starts all the same.
    printLines(stderr, resolved.problems);
    launchState() = {.schedule = resolved.schedule,
                     .start = line.start,
                     .hidden = line.hidden,
                     .settings = line.settings,
                     .commandLine = line.schedule};
    for (const auto& [name, value] : line.schedule)
        if (const SettingKey* key = findSetting(name))
            launchState().scheduleOptions +=
                (launchState().scheduleOptions.empty() ? "--" : ", --") + std::string(key->option);
    return std::nullopt;
}

std::optional<Schedule> reloadSettings() {
    const auto resolved =
        detail::resolveSchedule(detail::readSettings(platform::settingsFiles()), launchState().commandLine);
    if (!resolved.usageError.empty()) {
        printLines(stderr, {said(translate("Messages", "%1; the settings stay as they were"), {resolved.usageError})});
        return std::nullopt;
    }
    printLines(stderr, resolved.problems);
    const Schedule before = launchState().schedule;
    if (resolved.schedule == before) return std::nullopt;
    launchState().schedule = resolved.schedule;
    return before;
}

}  // namespace reminder

#include "settings_values.h"

#include <vector>

#include "platform/autostart.h"
#include "platform/paths.h"
#include "settings.h"
#include "settings_file.h"
#include "settings_table.h"
#include "texts.h"

namespace reminder::detail {
namespace {

// What the program takes from these files alone.
Schedule scheduleIn(const std::vector<std::string>& files) { return resolveSchedule(readSettings(files), {}).schedule; }

}  // namespace

SettingsValues valuesInFiles() { return {scheduleIn(platform::settingsFiles()), platform::autostartEnabled()}; }

std::string saveValues(const SettingsValues& shown, const SettingsValues& chosen) {
    if (chosen.schedule.breakMinutes >= chosen.schedule.intervalMinutes)
        return translate("SettingsWindow", "休息时间要比间隔短");
    if (chosen.schedule != shown.schedule) {
        std::vector<std::string> files = platform::settingsFiles();
        const std::string own = files.front();
        files.erase(files.begin());
        // Only what the person changed here is written, onto the file as it
        // is now: a key an editor set meanwhile stays. A key at the value it
        // would have anyway stays out of the person's file, so that a later
        // change by the administrator reaches them. Each key's own value
        // there, before any check of the two lengths: that is what a key
        // left out gets.
        const Schedule without = readSettings(files).schedule;
        SettingsEdits edits;
        for (const SettingKey& key : settingKeys()) {
            const int value = valueIn(chosen.schedule, key);
            if (value == valueIn(shown.schedule, key)) continue;
            edits[std::string(key.name)] =
                value == valueIn(without, key) ? std::nullopt : std::optional(writtenValue(key, value));
        }
        if (const std::string error = saveSettings(own, edits); !error.empty())
            return filled(translate("SettingsWindow", "设置未能保存: %1"), {error});
    }
    if (chosen.autostart != shown.autostart) {
        const auto result = platform::setAutostart(chosen.autostart);
        if (!result.ok) return filled(translate("SettingsWindow", "自动启动未能设置: %1"), {result.message});
    }
    return {};
}

}  // namespace reminder::detail

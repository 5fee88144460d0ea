// The [reminder] keys of the settings file that shape the schedule around
// the breaks, and their reading.
#include "schedule.h"

#include <QSettings>

#include <charconv>
#include <cstdio>

namespace rt {
namespace {

constexpr ScheduleKey kKeys[] = {
    {.name = "notice_seconds", .low = 5, .high = 600},
    {.name = "away_minutes", .low = 1, .high = 120},
    {.name = "all_screens", .boolean = true},
};

std::string quoted(std::string_view key, std::string_view value) {
    return "[reminder] " + std::string(key) + "=" + std::string(value);
}

}  // namespace

std::span<const ScheduleKey> scheduleKeys() { return kKeys; }

std::optional<std::string> applyScheduleValue(ScheduleSettings& settings, std::string_view key,
                                              std::string_view value) {
    const ScheduleKey* found = nullptr;
    for (const ScheduleKey& k : kKeys)
        if (k.name == key)
            found = &k;
    if (!found)
        return std::nullopt;  // not one of these keys: another reader's
    if (found->boolean) {
        if (value != "true" && value != "false")
            return quoted(key, value) + ": expected true or false";
        settings.allScreens = value == "true";
        return std::nullopt;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || value.empty() ||
        (number != 0 && (number < found->low || number > found->high)))
        return quoted(key, value) + ": expected 0 (off) or " + std::to_string(found->low) + " to " +
               std::to_string(found->high);
    (key == "notice_seconds" ? settings.noticeSeconds : settings.awayMinutes) = number;
    return std::nullopt;
}

ScheduleSettings readScheduleSettings() {
    // ~/.config/pauzio/pauzio.conf, falling back to /etc/xdg/pauzio/pauzio.conf
    // (the native format is INI there; IniFormat would look for .ini).
    QSettings file(QStringLiteral("pauzio"), QStringLiteral("pauzio"));
    ScheduleSettings settings;
    for (const ScheduleKey& key : kKeys) {
        const QString name = QStringLiteral("reminder/") + QString::fromUtf8(key.name.data(), key.name.size());
        if (!file.contains(name))
            continue;
        const QVariant raw = file.value(name);
        // A value with a comma comes back as a list; it is not a number.
        const std::string value = raw.typeId() == QMetaType::QStringList
                                      ? raw.toStringList().join(QLatin1Char(',')).toStdString()
                                      : raw.toString().trimmed().toStdString();
        if (auto problem = applyScheduleValue(settings, key.name, value))
            std::fprintf(stderr, "pauzio: %s\n", problem->c_str());
    }
    return settings;
}

}  // namespace rt

// The settings table and the rules every reader of a value shares.
#include "settings_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "texts.h"

namespace reminder {
namespace {

using Kind = SettingKey::Kind;

constexpr SettingKey kKeys[] = {
    {"interval_minutes", Kind::number, 1, 1440, false, "minutes", "interval",
     PAUZIO_TEXT("Settings", "minutes from one break to the next"), &Schedule::intervalMinutes, nullptr},
    {"break_minutes", Kind::number, 1, 60, false, "minutes", "break",
     PAUZIO_TEXT("Settings", "minutes a break lasts, shorter than the interval"), &Schedule::breakMinutes, nullptr},
    {"notice_seconds", Kind::number, 5, 600, true, "seconds", "",
     PAUZIO_TEXT("Settings", "a notice this many seconds before each break"), &Schedule::noticeSeconds, nullptr},
    {"away_minutes", Kind::number, 1, 120, true, "minutes", "",
     PAUZIO_TEXT("Settings", "this many minutes away (idle, locked, asleep) count as a break"), &Schedule::awayMinutes,
     nullptr},
    {"postpone_minutes", Kind::number, 1, 60, false, "minutes", "",
     PAUZIO_TEXT("Settings", "minutes a postponed break comes later"), &Schedule::postponeMinutes, nullptr},
    {"tray_menu", Kind::flag, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings", "the tray icon has a menu: a break now, postpone, skip, pause"), nullptr,
     &Schedule::trayMenu},
    {"hold_while_fullscreen", Kind::flag, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings",
                 "a break that falls due while a window is full screen or do-not-disturb is on waits until neither is"),
     nullptr, &Schedule::holdWhileFullScreen},
    {"hold_while_in_call", Kind::flag, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings",
                 "a break that falls due while a program records from a microphone waits until the call ends"),
     nullptr, &Schedule::holdWhileInCall},
    {"hold_limit_minutes", Kind::number, 1, 1440, true, "minutes", "",
     PAUZIO_TEXT("Settings", "a held break opens anyway after waiting this many minutes"), &Schedule::holdLimitMinutes,
     nullptr},
    {"history", Kind::flag, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings", "each break and how it went is recorded in history.csv; pauzio --history sums it up"),
     nullptr, &Schedule::history},
    {"short_interval_minutes", Kind::number, 5, 60, true, "minutes", "",
     PAUZIO_TEXT("Settings", "a short break for the eyes every this many minutes between the long ones"),
     &Schedule::shortIntervalMinutes, nullptr},
    {"short_seconds", Kind::number, 10, 120, false, "seconds", "",
     PAUZIO_TEXT("Settings", "seconds a short break lasts"), &Schedule::shortSeconds, nullptr},
    {"all_screens", Kind::flag, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings", "a break covers every monitor, not only the primary one"), nullptr, &Schedule::allScreens},
    {"pause_media", Kind::flag, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings", "music and videos that play are paused for a break and play again after it"), nullptr,
     &Schedule::pauseMedia},
    {"strict", Kind::flag, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings",
                 "breaks run to their end: no Escape, no skip, and only strict_postpones postpones in a row"),
     nullptr, &Schedule::strict},
    {"strict_postpones", Kind::number, 0, 10, false, "times", "",
     PAUZIO_TEXT("Settings", "with strict, how many times in a row a break can be postponed"),
     &Schedule::strictPostpones, nullptr},
    {"language", Kind::choice, 0, 0, false, "", "",
     PAUZIO_TEXT("Settings",
                 "the language of every text, the main window and the break included; unset: the "
                 "desktop's, with the main window, the tray tip and the break in Chinese"),
     nullptr, nullptr, &Schedule::language, languageChoices},
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::span<const SettingKey> settingKeys() { return kKeys; }

const SettingKey* findSetting(std::string_view name) {
    for (const SettingKey& key : kKeys)
        if (key.name == name) return &key;
    return nullptr;
}

std::optional<long long> wholeNumber(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    // Too many digits for a long long is still a whole number, just far out of range.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return error == std::errc() ? std::optional(value) : std::nullopt;
}

std::vector<std::string> languageChoices() {
    std::vector<std::string> words{"", "system"};
    for (std::string& language : catalogueLanguages()) words.push_back(std::move(language));
    return words;
}

std::optional<int> parseSetting(const SettingKey& key, std::string_view text) {
    if (key.kind == Kind::choice) {
        const std::vector<std::string> words = key.choices();
        const auto found = std::find(words.begin(), words.end(), trimmed(text));
        if (found == words.end()) return std::nullopt;
        return static_cast<int>(found - words.begin());
    }
    if (key.kind == Kind::flag) {
        text = trimmed(text);
        if (text == "true") return 1;
        if (text == "false") return 0;
        return std::nullopt;
    }
    const auto number = wholeNumber(text);
    if (!number) return std::nullopt;
    if (key.zeroTurnsOff && *number == 0) return 0;
    if (*number < key.min || *number > key.max) return std::nullopt;
    return static_cast<int>(*number);
}

std::string allowedValues(const SettingKey& key) {
    if (key.kind == Kind::flag) return translate("Settings", "true or false");
    if (key.kind == Kind::choice) {
        // Unset is the key left out, not a value to write.
        const std::vector<std::string> words = key.choices();
        std::string text = words.size() > 1 ? words[1] : "";
        for (std::size_t i = 2; i + 1 < words.size(); ++i) text += ", " + words[i];
        return words.size() > 2 ? filled(translate("Settings", "%1 or %2"), {text, words.back()}) : text;
    }
    const std::string range = filled(translate("Settings", "a whole number from %1 to %2"),
                                     {std::to_string(key.min), std::to_string(key.max)});
    return key.zeroTurnsOff ? filled(translate("Settings", "0 (off) or %1"), {range}) : range;
}

std::string optionValueName(const SettingKey& key) {
    if (key.kind == Kind::flag) return "true|false";
    std::string name(key.unit);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string defaultValue(const SettingKey& key) { return writtenValue(key, valueIn(Schedule{}, key)); }

std::string writtenValue(const SettingKey& key, int value) {
    if (key.kind == Kind::flag) return value ? "true" : "false";
    if (key.kind == Kind::choice) {
        const std::vector<std::string> words = key.choices();
        return value > 0 && static_cast<std::size_t>(value) < words.size() ? words[static_cast<std::size_t>(value)]
                                                                           : std::string();
    }
    return std::to_string(value);
}

int valueIn(const Schedule& schedule, const SettingKey& key) {
    if (key.kind == Kind::choice) {
        const std::vector<std::string> words = key.choices();
        const auto found = std::find(words.begin(), words.end(), schedule.*key.text);
        return found == words.end() ? 0 : static_cast<int>(found - words.begin());
    }
    return key.kind == Kind::flag ? (schedule.*key.flag ? 1 : 0) : schedule.*key.number;
}

void setIn(Schedule& schedule, const SettingKey& key, int value) {
    if (key.kind == Kind::flag)
        schedule.*key.flag = value != 0;
    else if (key.kind == Kind::choice)
        schedule.*key.text = writtenValue(key, value);
    else
        schedule.*key.number = value;
}

}  // namespace reminder

// The keys of the schedule around the breaks in [reminder]: a number that 0
// turns off or else lies in its range, or true/false.
#include "around_breaks_keys.h"

namespace rt::detail {
namespace {

struct AroundBreaksKey {
    std::string_view name;
    int min = 0;
    int max = 0;
    int Schedule::*number = nullptr;  // null: a flag
    bool Schedule::*flag = nullptr;
};

constexpr AroundBreaksKey kKeys[] = {
    {"notice_seconds", 5, 600, &Schedule::noticeSeconds, nullptr},
    {"away_minutes", 1, 120, &Schedule::awayMinutes, nullptr},
    {"all_screens", 0, 0, nullptr, &Schedule::allScreens},
};

std::string allowed(const AroundBreaksKey& key) {
    if (key.flag) return "true or false";
    return "0 (off) or a whole number from " + std::to_string(key.min) + " to " + std::to_string(key.max);
}

bool take(Schedule& schedule, const AroundBreaksKey& key, std::string value) {
    while (!value.empty() && value.back() == ' ') value.pop_back();
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if (key.flag) {
        if (value != "true" && value != "false") return false;
        schedule.*key.flag = value == "true";
        return true;
    }
    const auto number = wholeNumber(value);
    if (!number || (*number != 0 && (*number < key.min || *number > key.max))) return false;
    schedule.*key.number = static_cast<int>(*number);
    return true;
}

}  // namespace

bool takeAroundBreaksKey(SettingsRead& read, const std::string& file, const std::string& name,
                         const std::string& value) {
    for (const AroundBreaksKey& key : kKeys) {
        if (key.name != name) continue;
        if (read.from.count(name)) return true;  // a more important file has set it
        if (take(read.schedule, key, value))
            read.from[name] = file;
        else
            read.problems.push_back("pauzio: " + file + ": [reminder] " + name + "=" + value + " is not allowed (" +
                                    allowed(key) + "); ignored");
        return true;
    }
    return false;
}

std::string aroundBreaksKeyNames() {
    std::string names;
    for (const AroundBreaksKey& key : kKeys) names += (names.empty() ? "" : ", ") + std::string(key.name);
    return names;
}

}  // namespace rt::detail

// The [reminder] keys of the schedule around the breaks: notice_seconds,
// away_minutes and all_screens. The settings reader hands them here.
#pragma once

#include <string>

#include "settings.h"

namespace rt::detail {

// Takes one key of a settings file if it is one of these: its value, or the
// line that tells why it is not allowed. False if the key is not one of them.
bool takeAroundBreaksKey(SettingsRead& read, const std::string& file, const std::string& name,
                         const std::string& value);

// "notice_seconds, away_minutes, all_screens", for the list of known keys.
std::string aroundBreaksKeyNames();

}  // namespace rt::detail

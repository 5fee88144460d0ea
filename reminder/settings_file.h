// Writing the person's settings file: the [reminder] group edited in place,
// everything else (comments, blank lines, unknown keys, other groups, the
// line ends and a byte-order mark) kept as it was, and the file replaced
// whole or not at all.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace reminder::detail {

// Key -> its new value as the file writes it, or nullopt to take the key
// out of the person's file (left at what the system-wide file says).
using SettingsEdits = std::map<std::string, std::optional<std::string>>;

// The file's text with the edits made: a key set where it stands (its
// later duplicates dropped, since only one can count), a new key at the
// end of the group, a group added at the end where there is none.
std::string editedSettings(std::string_view text, const SettingsEdits& edits);

// Reads the file (missing: empty), edits it and replaces it; the folder is
// made if needed. Empty on success, else one line saying what failed; the
// file is then as it was.
std::string saveSettings(const std::string& path, const SettingsEdits& edits);

}  // namespace reminder::detail

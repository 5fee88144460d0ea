// The person's settings file as text: read within a sane size (the reader,
// the editor and the watch read it the same way), and written by editing
// the [reminder] group in place, everything else (comments, blank lines,
// unknown keys, other groups, each line's ending and a byte-order mark)
// kept as it was, the file replaced whole or not at all.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace reminder::detail {

// A settings file holds a few lines; one larger than this is no settings
// file (a log written to the wrong name, a disk image) and is not read.
inline constexpr std::int64_t kSettingsFileMaxBytes = 1 << 20;

struct SettingsFileRead {
    enum class State { missing, linkToNothing, unusable, text };
    State state = State::missing;
    std::string text;  // State::text: the file's bytes
    std::string why;   // State::unusable, linkToNothing: why, in a few words
};

// Reads a settings file: not there, a link to nothing, there but no
// settings file (not a file, unreadable, UTF-16, too large), or its text.
SettingsFileRead loadSettingsFile(const std::string& path);

// Key -> its new value as the file writes it, or nullopt to take the key
// out of the person's file (left at what the system-wide file says).
using SettingsEdits = std::map<std::string, std::optional<std::string>>;

// The file's text with the edits made: a key set where it stands (its
// later duplicates dropped, since only one can count), a new key at the
// end of the group, a group added at the end where there is none.
std::string editedSettings(std::string_view text, const SettingsEdits& edits);

// Reads the file as it is now (missing: empty), edits it and replaces it;
// the folder is made if needed, a link is written through to its file,
// whose mode (and owner, where allowed) stay; a read-only file is refused.
// Empty on success, else one line saying what failed; the file is then as
// it was.
std::string saveSettings(const std::string& path, const SettingsEdits& edits);

}  // namespace reminder::detail

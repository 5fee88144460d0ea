#include "settings_text.h"

namespace reminder::detail {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// What follows '=' on an entry's line: the value and the comment after it.
void splitValue(std::string_view after, SettingsLine& line) {
    after = trimmed(after);
    std::size_t end = 0;
    if (after.size() >= 2 && after.front() == '"' && after.find('"', 1) != std::string_view::npos) {
        end = after.find('"', 1) + 1;
        line.value = after.substr(1, end - 2);
    } else {
        end = after.find_first_of(";#");
        if (end == std::string_view::npos) end = after.size();
        line.value = trimmed(after.substr(0, end));
        end = line.value.empty() ? 0 : static_cast<std::size_t>(line.value.data() + line.value.size() - after.data());
    }
    // The spaces before the comment go with it, as the person set them.
    const std::string_view tail = after.substr(end);
    line.rest = trimmed(tail).empty() ? std::string_view{} : tail;
}

SettingsLine classified(std::string_view text, std::string_view ending) {
    SettingsLine line;
    line.text = text;
    line.ending = ending;
    const std::string_view bare = trimmed(text);
    if (bare.empty()) return line;
    if (bare.front() == ';' || bare.front() == '#') {
        line.kind = SettingsLine::Kind::comment;
        return line;
    }
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
        line.kind = SettingsLine::Kind::group;
        line.name = bare.substr(1, bare.size() - 2);
        return line;
    }
    const auto equals = bare.find('=');
    line.kind = SettingsLine::Kind::other;
    if (equals == std::string_view::npos || trimmed(bare.substr(0, equals)).empty()) return line;
    line.kind = SettingsLine::Kind::entry;
    line.name = trimmed(bare.substr(0, equals));
    splitValue(bare.substr(equals + 1), line);
    return line;
}

}  // namespace

SettingsText parseSettingsText(std::string_view text) {
    SettingsText parsed;
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) {
        parsed.byteOrderMark = true;
        text.remove_prefix(bom.size());
    }
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        // A CR before the LF (or at the very end) is the line's ending, not its text.
        if (end > start && text[end - 1] == '\r') --end;
        parsed.lines.push_back(classified(text.substr(start, end - start), text.substr(end, next - end)));
        start = next;
    }
    return parsed;
}

}  // namespace reminder::detail

// The settings files' text, line by line: the one grammar the reader and
// the in-place editor share, so that what one takes the other keeps. An
// optional UTF-8 byte-order mark; lines that end in LF or CRLF (each its
// own); blank lines; comments that start with ';' or '#'; "[group]";
// "key = value", the value unquoted or in double quotes, an unquoted one
// ending where ';' or '#' starts a comment after it. Any other line is
// kept by the editor and named by the reader.
#pragma once

#include <string_view>
#include <vector>

namespace reminder::detail {

struct SettingsLine {
    enum class Kind { blank, comment, group, entry, other };
    Kind kind = Kind::blank;
    std::string_view text;    // the line without its ending
    std::string_view ending;  // "\n", "\r\n", or "" for a last line with none
    std::string_view name;    // a group's name, an entry's key
    std::string_view value;   // an entry's value, its quotes and comment off
    std::string_view rest;    // an entry's comment after the value, its spaces before it included
};

struct SettingsText {
    bool byteOrderMark = false;
    std::vector<SettingsLine> lines;  // views into the text given
};

SettingsText parseSettingsText(std::string_view text);

}  // namespace reminder::detail

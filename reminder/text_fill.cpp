// Filling a paragraph into lines, for English and Chinese alike.
#include "text_fill.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace reminder::detail {
namespace {

// One piece of a line: a word, or one wide character (a Chinese one), which
// a line may end after without a space.
struct Piece {
    std::string text;
    std::size_t width = 0;
    bool spaceBefore = false;
    bool wide = false;
};

bool isWide(char32_t c) { return c >= 0x2E80; }

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> marks) {
    for (std::string_view mark : marks)
        if (text == mark) return true;
    return false;
}

// Punctuation that never starts a line, and that never ends one.
bool closes(const std::string& text) {
    return isOneOf(text, {"，", "。", "；", "：", "、", "！", "？", "）", "」", "”"});
}
bool opens(const std::string& text) { return isOneOf(text, {"（", "「", "“"}); }

std::vector<Piece> piecesOf(const std::string& text) {
    std::vector<Piece> pieces;
    bool space = false;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        const std::string character = text.substr(at, length);
        at += length;
        if (c == ' ') {
            space = true;
            continue;
        }
        if (isWide(c) || pieces.empty() || pieces.back().wide || space) {
            pieces.push_back({character, isWide(c) ? 2u : 1u, space, isWide(c)});
        } else {
            pieces.back().text += character;
            ++pieces.back().width;
        }
        space = false;
    }
    return pieces;
}

}  // namespace

std::string filledLines(const std::string& text, const std::string& indent, std::size_t width) {
    const std::vector<Piece> pieces = piecesOf(text);
    std::string out, line;
    std::size_t used = indent.size();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const bool glued = i > 0 && !piece.spaceBefore && opens(pieces[i - 1].text);
        // An opening mark goes down with what follows it, and a piece with
        // the closing mark after it.
        const Piece* next = i + 1 < pieces.size() && !pieces[i + 1].spaceBefore ? &pieces[i + 1] : nullptr;
        const bool takesNext = next && (opens(piece.text) || closes(next->text));
        const std::size_t needed = piece.width + (takesNext ? next->width : 0);
        const std::size_t joined = line.empty() ? 0 : piece.spaceBefore ? 1 : 0;
        if (!line.empty() && used + joined + needed > width && !closes(piece.text) && !glued) {
            out += indent + line + "\n";
            line.clear();
            used = indent.size();
        }
        if (!line.empty() && piece.spaceBefore) {
            line += ' ';
            ++used;
        }
        line += piece.text;
        used += piece.width;
    }
    if (!line.empty()) out += indent + line + "\n";
    return out;
}

}  // namespace reminder::detail

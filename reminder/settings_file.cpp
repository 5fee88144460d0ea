#include "settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/files.h"

namespace reminder::detail {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// "[name]" -> name; not a group line: nullopt.
std::optional<std::string_view> groupOf(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return line.substr(1, line.size() - 2);
}

// "key = value" -> key; a comment or no '=': empty.
std::string_view keyOf(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') return {};
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, equals));
}

}  // namespace

std::string editedSettings(std::string_view text, const SettingsEdits& edits) {
    const std::string_view bom = "\xEF\xBB\xBF";
    const bool hasBom = text.substr(0, bom.size()) == bom;
    if (hasBom) text.remove_prefix(bom.size());
    const std::string eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";

    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }

    std::vector<std::string> out;
    std::set<std::string> written;
    bool inGroup = false, sawGroup = false;
    auto addMissing = [&] {
        for (const auto& [key, value] : edits)
            if (value && !written.count(key)) {
                out.push_back(key + "=" + *value);
                written.insert(key);
            }
    };
    for (const std::string& line : lines) {
        if (const auto group = groupOf(line)) {
            if (inGroup) {
                // New keys go after the group's last line that is not blank.
                std::vector<std::string> blanks;
                while (!out.empty() && trimmed(out.back()).empty()) {
                    blanks.push_back(out.back());
                    out.pop_back();
                }
                addMissing();
                out.insert(out.end(), blanks.rbegin(), blanks.rend());
            }
            inGroup = *group == "reminder";
            sawGroup = sawGroup || inGroup;
            out.push_back(line);
            continue;
        }
        const std::string key(keyOf(line));
        auto edit = inGroup && !key.empty() ? edits.find(key) : edits.end();
        if (edit == edits.end()) {
            out.push_back(line);
            continue;
        }
        if (written.count(key) || !edit->second) continue;  // a duplicate, or a key taken out
        out.push_back(key + "=" + *edit->second);
        written.insert(key);
    }
    if (inGroup) addMissing();
    if (!sawGroup && std::any_of(edits.begin(), edits.end(), [](const auto& e) { return e.second.has_value(); })) {
        if (!out.empty() && !trimmed(out.back()).empty()) out.emplace_back();
        out.emplace_back("[reminder]");
        addMissing();
    }

    std::string result = hasBom ? std::string(bom) : std::string();
    for (const std::string& line : out) result += line + eol;
    return result;
}

std::string saveSettings(const std::string& path, const SettingsEdits& edits) {
    QFile file(QString::fromStdString(path));
    std::string text;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) return "cannot read " + path + ": " + file.errorString().toStdString();
        text = file.readAll().toStdString();
    }
    const QByteArray folder = QFileInfo(file).absolutePath().toLocal8Bit();
    if (const int error = platform::makeDirs(folder))
        return "cannot create the folder " + folder.toStdString() + ": " + std::strerror(error);
    if (const int error = platform::replaceFile(QByteArray::fromStdString(path),
                                                QByteArray::fromStdString(editedSettings(text, edits))))
        return "cannot write " + path + ": " + std::strerror(error);
    return {};
}

}  // namespace reminder::detail

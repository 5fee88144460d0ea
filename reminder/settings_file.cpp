#include "settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "settings_text.h"
#include "texts.h"

namespace reminder::detail {

SettingsFileRead loadSettingsFile(const std::string& path) {
    using State = SettingsFileRead::State;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
            std::error_code linkError;
            if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, linkError)))
                return {State::linkToNothing, {}, translate("Messages", "a link to nothing")};
            return {};
        }
        return {State::unusable, {}, filled(translate("Messages", "cannot be read (%1)"), {error.message()})};
    }
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return {State::unusable, {}, translate("Messages", "not a file")};
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {State::unusable,
                {},
                filled(translate("Messages", "cannot be read (%1)"), {file.errorString().toStdString()})};
    const auto tooLarge = [](qint64 size) {
        return SettingsFileRead{
            State::unusable,
            {},
            filled(translate("Messages", "larger than 1 MiB (%1 bytes), so no settings file"), {std::to_string(size)})};
    };
    if (file.size() > kSettingsFileMaxBytes) return tooLarge(file.size());
    // Never more than the limit in memory, even for a file that grows meanwhile.
    const QByteArray bytes = file.read(kSettingsFileMaxBytes + 1);
    if (bytes.size() > kSettingsFileMaxBytes) return tooLarge(file.size());
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0'))
        return {State::unusable, {}, translate("Messages", "not UTF-8 text (UTF-16?)")};
    return {State::text, bytes.toStdString(), {}};
}

std::string editedSettings(std::string_view text, const SettingsEdits& edits) {
    using Kind = SettingsLine::Kind;
    const SettingsText parsed = parseSettingsText(text);
    // A line the edit adds ends as the file's first line does.
    std::string_view usual = "\n";
    for (const SettingsLine& line : parsed.lines)
        if (!line.ending.empty()) {
            usual = line.ending;
            break;
        }

    struct Line {
        std::string text;
        std::string_view ending;
    };
    std::vector<Line> out;
    auto add = [&](std::string line, std::string_view ending) {
        // A last line with no ending gets one once something follows it.
        if (!out.empty() && out.back().ending.empty()) out.back().ending = usual;
        out.push_back({std::move(line), ending});
    };
    auto isBlank = [](const Line& line) { return line.text.find_first_not_of(" \t") == std::string::npos; };
    std::set<std::string> written;
    auto addMissing = [&] {
        for (const auto& [key, value] : edits)
            if (value && written.insert(key).second) add(key + "=" + *value, usual);
    };
    bool inGroup = false, sawGroup = false;
    for (const SettingsLine& line : parsed.lines) {
        if (line.kind == Kind::group) {
            if (inGroup) {
                // New keys go after the group's last line that is not blank.
                std::vector<Line> blanks;
                while (!out.empty() && isBlank(out.back())) {
                    blanks.push_back(std::move(out.back()));
                    out.pop_back();
                }
                addMissing();
                for (auto blank = blanks.rbegin(); blank != blanks.rend(); ++blank) add(blank->text, blank->ending);
            }
            inGroup = line.name == "reminder";
            sawGroup = sawGroup || inGroup;
            add(std::string(line.text), line.ending);
            continue;
        }
        const std::string key(line.kind == Kind::entry ? line.name : std::string_view{});
        auto edit = inGroup && !key.empty() ? edits.find(key) : edits.end();
        if (edit == edits.end()) {
            add(std::string(line.text), line.ending);
            continue;
        }
        if (written.count(key) || !edit->second) continue;  // a duplicate, or a key taken out
        // The new value where the old one stood, the comment after it kept.
        add(key + "=" + *edit->second + std::string(line.rest), line.ending);
        written.insert(key);
    }
    if (inGroup) addMissing();
    const bool adds = std::any_of(edits.begin(), edits.end(), [](const auto& e) { return e.second.has_value(); });
    if (!sawGroup && adds) {
        if (!out.empty() && !isBlank(out.back())) add({}, usual);
        add("[reminder]", usual);
        addMissing();
    }

    std::string result = parsed.byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (const Line& line : out) result.append(line.text).append(line.ending);
    return result;
}

std::string saveSettings(const std::string& path, const SettingsEdits& edits) {
    using State = SettingsFileRead::State;
    const SettingsFileRead now = loadSettingsFile(path);
    if (now.state == State::unusable) return "cannot save into " + path + ": " + now.why;
    const QByteArray folder = QFileInfo(QString::fromStdString(path)).absolutePath().toLocal8Bit();
    if (const int error = platform::makeDirs(folder))
        return "cannot create the folder " + folder.toStdString() + ": " + std::strerror(error);
    const int error = platform::rewriteFile(QByteArray::fromStdString(path),
                                            QByteArray::fromStdString(editedSettings(now.text, edits)));
    if (error == platform::kReadOnly) return path + " is read-only; nothing was saved";
    if (error) return "cannot write " + path + ": " + std::strerror(error);
    return {};
}

}  // namespace reminder::detail

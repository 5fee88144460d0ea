// The history file's lines, read and written with Qt's dates, and the file
// itself through the platform's whole-line append and whole-file replace.
#include "history_file.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <map>

#include "platform/files.h"
#include "texts.h"

namespace reminder {
namespace {

constexpr std::string_view kOutcomes[] = {"taken", "ended_early", "skipped", "away"};
constexpr std::string_view kKind = "long";

QDateTime local(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    return QDateTime::fromMSecsSinceEpoch(duration_cast<milliseconds>(at.time_since_epoch()).count());
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto comma = line.find(',');
        parts.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        line.remove_prefix(comma + 1);
    }
}

std::optional<int> count(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// `what`: the whole message, with the file as %1 and the system's reason as %2.
std::string error(const std::string& path, const char* what, int number) {
    return filled(translate("History", what), {path, std::strerror(number)});
}

// The fields of a day's line; the script form keeps them as written.
constexpr const char* kDayFields =
    PAUZIO_TEXT("History", "%1 taken=%2 ended_early=%3 skipped=%4 postponed=%5 held=%6 away=%7");

std::string dayLine(const std::string& form, const HistoryDay& day) {
    return filled(form,
                  {day.date, std::to_string(day.taken), std::to_string(day.endedEarly), std::to_string(day.skipped),
                   std::to_string(day.postponed), std::to_string(day.held), std::to_string(day.away)});
}

}  // namespace

std::string localIsoTime(std::chrono::system_clock::time_point at) {
    const QDateTime time = local(at);
    const int offset = time.offsetFromUtc() / 60;
    const int hours = (offset < 0 ? -offset : offset) / 60, minutes = (offset < 0 ? -offset : offset) % 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString() +
           QStringLiteral("%1%2:%3")
               .arg(offset < 0 ? '-' : '+')
               .arg(hours, 2, 10, QLatin1Char('0'))
               .arg(minutes, 2, 10, QLatin1Char('0'))
               .toStdString();
}

std::string localDate(std::chrono::system_clock::time_point at) {
    return local(at).date().toString(Qt::ISODate).toStdString();
}

std::string historyLine(const BreakRow& row) {
    return row.due + ',' + std::string(kKind) + ',' + std::string(kOutcomes[static_cast<int>(row.outcome)]) + ',' +
           std::to_string(row.seconds) + ',' + std::to_string(row.postponed) + ',' + std::to_string(row.heldMinutes) +
           ',' + row.heldBy + '\n';
}

std::optional<BreakRow> parseHistoryLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto parts = fields(line);
    // Columns added later come after these and are not read here.
    if (parts.size() < 7 || parts[1] != kKind) return std::nullopt;
    if (!QDateTime::fromString(q(parts[0]), Qt::ISODate).isValid() || parts[0].size() < 10) return std::nullopt;
    BreakRow row;
    row.due = std::string(parts[0]);
    bool known = false;
    for (int i = 0; i < 4; ++i)
        if (parts[2] == kOutcomes[i]) row.outcome = static_cast<BreakRow::Outcome>(i), known = true;
    const auto seconds = count(parts[3]), postponed = count(parts[4]), held = count(parts[5]);
    if (!known || !seconds || !postponed || !held) return std::nullopt;
    row.seconds = *seconds;
    row.postponed = *postponed;
    row.heldMinutes = *held;
    row.heldBy = std::string(parts[6]);
    return row;
}

std::optional<std::string> historyWithout(std::string_view text, std::string_view before) {
    std::string kept;
    bool dropped = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        // Dates in YYYY-MM-DD order as text.
        if (const auto row = parseHistoryLine(line); row && std::string_view(row->due).substr(0, 10) < before) {
            dropped = true;
            continue;
        }
        kept += line;
    }
    return dropped ? std::optional(kept) : std::nullopt;
}

std::vector<HistoryDay> historyDays(std::string_view text, std::string_view today, int days) {
    const QDate last = QDate::fromString(q(today), Qt::ISODate);
    std::vector<HistoryDay> result;
    std::map<std::string, std::size_t, std::less<>> index;
    for (int back = days - 1; back >= 0; --back) {
        result.push_back({.date = last.addDays(-back).toString(Qt::ISODate).toStdString()});
        index[result.back().date] = result.size() - 1;
    }
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto row = parseHistoryLine(line);
        if (!row) continue;
        const auto at = index.find(std::string_view(row->due).substr(0, 10));
        if (at == index.end()) continue;
        HistoryDay& day = result[at->second];
        using Outcome = BreakRow::Outcome;
        ++(row->outcome == Outcome::taken        ? day.taken
           : row->outcome == Outcome::endedEarly ? day.endedEarly
           : row->outcome == Outcome::skipped    ? day.skipped
                                                 : day.away);
        if (row->postponed > 0) ++day.postponed;
        if (row->heldMinutes > 0 || !row->heldBy.empty()) ++day.held;
    }
    return result;
}

std::string historyDayLine(const HistoryDay& day) { return dayLine(kDayFields, day); }

std::string historyDayWords(const HistoryDay& day) { return dayLine(translate("History", kDayFields), day); }

std::string appendHistory(const std::string& path, const BreakRow& row) {
    const QFileInfo file(QString::fromStdString(path));
    if (const int number = platform::makeDirs(QFile::encodeName(file.absolutePath())))
        return error(path, PAUZIO_TEXT("History", "the history %1 could not be made: %2"), number);
    QByteArray text = QByteArray::fromStdString(historyLine(row));
    // The header and the first row in the same write.
    if (!file.exists() || file.size() == 0) text.prepend(QByteArray::fromStdString(std::string(kHistoryHeader) + '\n'));
    if (const int number = platform::appendToFile(QFile::encodeName(file.filePath()), text))
        return error(path, PAUZIO_TEXT("History", "the history %1 could not be written: %2"), number);
    return {};
}

std::optional<std::string> readHistory(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

bool historyThere(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

std::string trimHistory(const std::string& path, std::string_view before) {
    const auto text = readHistory(path);
    if (!text) return {};
    const auto kept = historyWithout(*text, before);
    if (!kept) return {};
    if (const int number =
            platform::replaceFile(QFile::encodeName(QString::fromStdString(path)), QByteArray::fromStdString(*kept)))
        return error(path, PAUZIO_TEXT("History", "the history %1 could not be trimmed: %2"), number);
    return {};
}

std::string yearBefore(std::string_view date) {
    return QDate::fromString(q(date), Qt::ISODate).addYears(-1).toString(Qt::ISODate).toStdString();
}

}  // namespace reminder

// The status in fields for scripts, and those fields in words.
#include "status_fields.h"

#include <QDateTime>
#include <QString>
#include <map>

#include "history_file.h"
#include "texts.h"

namespace reminder {
namespace {

std::string isoTime(Millis at) { return localIsoTime(wallTime(at)); }

// "14:05": to the nearest minute, as the tray menu says it.
std::optional<std::string> clockTime(const std::string& iso) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODate);
    if (!at.isValid()) return std::nullopt;
    return at.addSecs(30).toLocalTime().toString(QStringLiteral("HH:mm")).toStdString();
}

std::map<std::string, std::string, std::less<>> fieldsOf(std::string_view text) {
    std::map<std::string, std::string, std::less<>> fields;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view field = text.substr(0, end);
        if (const std::size_t equals = field.find('='); equals != std::string_view::npos)
            fields.emplace(field.substr(0, equals), field.substr(equals + 1));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return fields;
}

}  // namespace

std::string statusFields(const Outlook& outlook) {
    std::string fields;
    switch (outlook.kind) {
        case Outlook::Kind::armed:
            fields = "state=armed next=";
            break;
        case Outlook::Kind::postponed:
            fields = "state=postponed next=";
            break;
        case Outlook::Kind::held:
            fields = outlook.holder == Outlook::Holder::call ? "state=held by=call" : "state=held by=presentation";
            break;
        case Outlook::Kind::paused:
            fields = "state=paused until=";
            break;
        case Outlook::Kind::stopped:
            return "state=stopped";
    }
    if (fields.back() == '=') fields += outlook.at ? isoTime(*outlook.at) : std::string("none");
    if (outlook.shortAt) fields += " short=" + isoTime(*outlook.shortAt);
    return fields;
}

std::string statusWordsOf(std::string_view text) {
    const auto fields = fieldsOf(text);
    const auto field = [&](std::string_view name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    const std::string state = field("state");
    const auto next = clockTime(field("next")), until = clockTime(field("until"));
    std::string words;
    if (state == "stopped")
        return translate("Status", "stopped");
    else if (state == "armed" && next)
        words = filled(translate("Status", "next break at %1"), {*next});
    else if (state == "postponed" && next)
        words = filled(translate("Status", "next break at %1 (postponed)"), {*next});
    else if (state == "held" && field("by") == "call")
        words = translate("Status", "a break waits until the call ends");
    else if (state == "held")
        words = translate("Status", "a break waits until the presentation ends");
    else if (state == "paused" && until)
        words = filled(translate("Status", "paused until %1"), {*until});
    else
        return std::string(text);
    if (const auto shortAt = clockTime(field("short")))
        words = filled(translate("Status", "%1; short break at %2"), {words, *shortAt});
    return words;
}

}  // namespace reminder

#include "texts.h"

#include <QByteArray>
#include <QString>
#include <QTranslator>
#include <cstdlib>
#include <memory>

#include "embedded.h"
#include "platform/languages.h"

namespace reminder {

namespace {

struct Catalogue {
    std::string language;
    bool fixedTranslated = false;
    std::unique_ptr<QTranslator> translator;
};

Catalogue& catalogue() {
    static Catalogue chosen;
    return chosen;
}

// The first use without a choice takes the desktop's language.
Catalogue& inUse() {
    Catalogue& chosen = catalogue();
    if (!chosen.translator) useLanguage("");
    return chosen;
}

bool load(Catalogue& into, const std::string& language) {
    const std::span<const unsigned char> data = assets::catalogue(language);
    auto translator = std::make_unique<QTranslator>();
    if (data.empty() || !translator->load(data.data(), static_cast<int>(data.size()))) return false;
    into.language = language;
    into.translator = std::move(translator);
    return true;
}

// "zh_CN.UTF-8@stroke" → "zh_CN"; "zh-Hans-CN" → "zh_Hans_CN".
std::string bareName(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

std::string languageOf(const std::string& name) { return name.substr(0, name.find('_')); }

// The text with %n filled, as QCoreApplication::translate() does (a
// translator alone leaves it).
std::string counted(const QString& text, int count) {
    if (count < 0) return text.toStdString();
    return QString(text).replace(QLatin1String("%n"), QString::number(count)).toStdString();
}

std::string asWritten(const char* source, int count) { return counted(QString::fromUtf8(source), count); }

std::string lookedUp(const Catalogue& in, const char* context, const char* source, const char* disambiguation,
                     int count) {
    const QString text = in.translator->translate(context, source, disambiguation, count);
    return text.isEmpty() ? asWritten(source, count) : counted(text, count);
}

}  // namespace

std::string translate(const char* context, const char* source, const char* disambiguation, int count) {
    return lookedUp(inUse(), context, source, disambiguation, count);
}

std::string translateFixed(const char* context, const char* source, const char* disambiguation, int count) {
    const Catalogue& in = inUse();
    if (!in.fixedTranslated) return asWritten(source, count);
    return lookedUp(in, context, source, disambiguation, count);
}

std::string filled(std::string text, std::initializer_list<std::string_view> values) {
    // One pass from the left, so that a value holding "%2" stays as it is.
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t number = at + 1 < text.size() ? static_cast<std::size_t>(text[at + 1] - '0') : 0;
        if (text[at] == '%' && number >= 1 && number <= values.size()) {
            out += *(values.begin() + (number - 1));
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

bool useLanguage(std::string_view setting) {
    Catalogue& chosen = catalogue();
    const std::string desktop = catalogueFor(platform::systemLanguages());
    const bool named = !setting.empty() && setting != "system";
    bool served = true;
    if (named) {
        const std::string wanted = bareName(std::string(setting));
        served = assets::catalogue(wanted).size() > 0 && load(chosen, wanted);
    }
    if (!named || !served) load(chosen, desktop);
    // No catalogue at all leaves every text as written.
    if (!chosen.translator) chosen.translator = std::make_unique<QTranslator>();
    chosen.fixedTranslated = !setting.empty() && served;
    return served;
}

std::string languageInUse() { return inUse().language; }

bool fixedTextsTranslated() { return inUse().fixedTranslated; }

std::vector<std::string> catalogueLanguages() {
    std::vector<std::string> languages;
    for (std::string_view language : assets::catalogueLanguages()) languages.emplace_back(language);
    return languages;
}

std::string catalogueFor(const std::vector<std::string>& wanted) {
    const std::vector<std::string> available = catalogueLanguages();
    for (const std::string& name : wanted) {
        const std::string bare = bareName(name);
        if (bare.empty() || bare == "C" || bare == "POSIX") continue;
        for (const std::string& language : available)
            if (language == bare) return language;
        // A catalogue of the same language: zh_TW, zh_Hans_CN and zh read zh_CN.
        for (const std::string& language : available)
            if (languageOf(language) == languageOf(bare)) return language;
    }
    return "en";
}

std::vector<std::string> languagesFromEnvironment(const std::function<std::string(const char*)>& variable) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty()) break;
    }
    const std::string bare = bareName(locale);
    if (locale.empty()) return {};
    // Under the C locale gettext ignores LANGUAGE: the C locale alone, which
    // reads English, also where the system has a language of its own.
    if (bare == "C" || bare == "POSIX") return {locale};
    std::vector<std::string> languages;
    const std::string list = variable("LANGUAGE");
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) languages.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    languages.push_back(locale);
    return languages;
}

std::vector<std::string> languagesFromEnvironment() {
    return languagesFromEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

}  // namespace reminder

// The person's languages on Windows: the user's display languages, most
// wanted first, as Windows keeps them (Qt asks GetUserPreferredUILanguages).
// A language set in the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
// comes first, as programs translated with gettext read it on Windows too:
// the way to run one program in another language than the desktop's.
#include <QLocale>
#include <cstdlib>

#include "platform/languages.h"
#include "texts.h"

namespace reminder::platform {

std::vector<std::string> systemLanguages() {
    std::vector<std::string> languages = languagesFromEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
    for (const QString& name : QLocale::system().uiLanguages()) languages.push_back(name.toStdString());
    return languages;
}

}  // namespace reminder::platform

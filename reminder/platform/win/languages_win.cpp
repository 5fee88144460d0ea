// The person's languages on Windows: LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// where one is set, as gettext's programs read them on Windows too (a shell
// of MSYS2 or Cygwin sets them, and so do the tests); otherwise the user's
// display languages, most wanted first, as Windows keeps them (Qt asks
// GetUserPreferredUILanguages).
#include <QLocale>

#include "platform/languages.h"
#include "texts.h"

namespace reminder::platform {

std::vector<std::string> systemLanguages() {
    std::vector<std::string> languages = languagesFromEnvironment();
    if (!languages.empty()) return languages;
    for (const QString& name : QLocale::system().uiLanguages()) languages.push_back(name.toStdString());
    return languages;
}

}  // namespace reminder::platform

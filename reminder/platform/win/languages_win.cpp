// The person's languages on Windows: the user's display languages, most
// wanted first, as Windows keeps them (Qt asks GetUserPreferredUILanguages).
#include <QLocale>

#include "platform/languages.h"

namespace reminder::platform {

std::vector<std::string> systemLanguages() {
    std::vector<std::string> languages;
    for (const QString& name : QLocale::system().uiLanguages()) languages.push_back(name.toStdString());
    return languages;
}

}  // namespace reminder::platform

// The person's languages from the environment, as gettext reads them:
// LANGUAGE's list, unless the messages' locale (LC_ALL, LC_MESSAGES, LANG,
// the first one set) is C.
#include "platform/languages.h"
#include "texts.h"

namespace reminder::platform {

std::vector<std::string> systemLanguages() { return languagesFromEnvironment(); }

}  // namespace reminder::platform

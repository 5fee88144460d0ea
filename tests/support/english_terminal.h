// For tests of the terminal's words as they are written: the language of an
// English desktop for this process and the programs it starts, whatever the
// locale the tests run under.
#pragma once

#include <QtGlobal>

#include "texts.h"

inline void readTheTerminalInEnglish() {
    qputenv("LC_MESSAGES", "en_US.UTF-8");
    reminder::useLanguage("");
}

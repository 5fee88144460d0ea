// The program's texts in the person's language.
//
// Every text the program shows or prints is written once in the source, in
// the language it was first written in, and looked up in the catalogue of
// the language in use (assets/translations). Two kinds:
//  - translate(): the texts of the settings window, the tray menu, the
//    notices, the command line and its messages. They follow the language
//    in use: the desktop's, or the `language` setting.
//  - translateFixed(): the texts the program has always shown (the main
//    window, its captions, the tray tip, the break's label, the error box).
//    They stay as written unless the `language` setting names a language.
// A table that holds texts marks them with PAUZIO_TEXT(context, text) and
// translates them where they are used.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#define PAUZIO_TEXT(context, text) text

namespace reminder {

// The text in the language in use; the source text when the catalogue has
// none. `count` picks the plural form of a text that has %n.
std::string translate(const char* context, const char* source, const char* disambiguation = nullptr, int count = -1);

// A text the program has always shown: as written, unless the `language`
// setting names a language.
std::string translateFixed(const char* context, const char* source, const char* disambiguation = nullptr,
                           int count = -1);

// The text with %1, %2, … replaced by the given values, in order.
std::string filled(std::string text, std::initializer_list<std::string_view> values);

// Chooses the language: `setting` is the `language` setting as written
// ("" when unset, "system", or a language such as "en" or "zh_CN"). Unset
// or "system" takes the desktop's language; "system" and a language also
// translate the fixed texts. Returns false, choosing as for unset, when no
// catalogue serves the named language.
bool useLanguage(std::string_view setting);

// The catalogue in use: "en", "zh_CN", …
std::string languageInUse();

// Whether the fixed texts are translated.
bool fixedTextsTranslated();

// The languages that have a catalogue, "en" first.
std::vector<std::string> catalogueLanguages();

// The catalogue for the person's languages (most wanted first, as the
// system names them: "zh_CN.UTF-8", "zh-Hans-CN", "en_US", "C"): the first
// one with a catalogue of its own or of its language ("zh_TW" reads
// "zh_CN"); English when none has one.
std::string catalogueFor(const std::vector<std::string>& wanted);

// The person's languages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as
// gettext reads them; `variable` gives a variable's value, "" if unset.
std::vector<std::string> languagesFromEnvironment(const std::function<std::string(const char*)>& variable);
// The same, from this process's environment.
std::vector<std::string> languagesFromEnvironment();

}  // namespace reminder

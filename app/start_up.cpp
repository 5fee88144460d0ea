#include "start_up.h"

#include "around_breaks.h"
#include "countdown.h"
#include "embedded.h"
#include "instance.h"
#include "later_launch.h"
#include "launch.h"
#include "live_settings.h"
#include "main_form.h"
#include "rest_form.h"
#include "runtime.h"
#include "settings_watch.h"
#include "status_line.h"
#include "texts.h"
#include "tray_menu.h"

namespace app {
namespace {

// The fatal-error box's title and the runtime's messages, translated only
// when the `language` setting asks, as the program's first texts are.
constexpr const char* kErrorBoxTexts[] = {
    PAUZIO_TEXT("ErrorBox", "错误"),
    PAUZIO_TEXT("ErrorBox", "内存不足"),
    PAUZIO_TEXT("ErrorBox", "除数为零"),
    PAUZIO_TEXT("ErrorBox", "属性不存在"),
    PAUZIO_TEXT("ErrorBox", "窗口未载入"),
    PAUZIO_TEXT("ErrorBox", "组件不存在"),
    PAUZIO_TEXT("ErrorBox", "载入启动窗口失败"),
};

}  // namespace

std::string errorBoxText(std::string_view text) {
    for (const char* known : kErrorBoxTexts)
        if (text == known) return reminder::translateFixed("ErrorBox", known);
    return std::string(text);
}

int startUp() {
    // Every window's texts from here on are in the language the settings name.
    reminder::useLanguage(reminder::launch().schedule.language);
    if (reminder::launch().settings) return settingsOnly();
    rt::initialise({&main_window::form(), &rest::form()},
                   {.windowIcon = assets::programIcon(), .errorBoxText = &errorBoxText});
    rt::registerExitRoutine(&exitRoutine);
    reminder::attach(reminder::launch().schedule, {.reminderTimer = main_window::hourlyTimer,
                                                   .breakWindow = rest::kWindowId,
                                                   .noticeTitle = main_window::kTitle,
                                                   .noticeText = &main_window::noticeText,
                                                   .postponeText = &main_window::postponeText,
                                                   .skipText = &main_window::skipText,
                                                   .heldText = &main_window::heldText,
                                                   .pressStartStop = &pressStartStop,
                                                   .closeBreak = &closeBreak});
    // Later launches come to this copy; one that started at the same moment
    // and was first takes this launch instead.
    if (const auto code = reminder::serve(reminder::launch(), instanceHooks())) return *code;
    const reminder::Launch& launch = reminder::launch();
    offerTrayMenu([] {
        return reminder::trayMenu({.quit = [] { rt::destroy(main_window::kWindowId); }, .openSettings = &openSettings});
    });
    rt::loadStartWindow(main_window::kWindowId);
    // Edits of the settings files are taken while the program runs.
    reminder::watchSettings(&followSettings);
    if (launch.start) main_window::startStop();
    // Where no tray shows it, a hidden start says that it runs.
    if (launch.hidden && !main_window::startInTray())
        reminder::announce(std::string(main_window::kTitle),
                           reminder::filled(reminder::translate("Notice", "Pauzio在这里了 ^_^\n%1，点击打开窗口"),
                                            {reminder::outlookLine(reminder::outlookOf(reminder::current()))}),
                           [] { main_window::restoreFromTray(rt::tray::doubleClick); });
    rt::runMessageLoop();
    reminder::stopWatchingSettings();
    return 0;
}

void exitRoutine() {
    // The countdown prefix is the one text held at exit. It refers to a
    // text the rest module owns, so there is nothing to give back; the
    // variable is left as it is.
    (void)rest::countdown.prefix;
}

}  // namespace app

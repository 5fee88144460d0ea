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
#include "tray_menu.h"

namespace app {

int startUp() {
    if (reminder::launch().settings) return settingsOnly();
    rt::initialise({&main_window::form(), &rest::form()}, {.windowIcon = assets::programIcon()});
    rt::registerExitRoutine(&exitRoutine);
    reminder::attach(reminder::launch().schedule, {.reminderTimer = main_window::hourlyTimer,
                                                   .breakWindow = rest::kWindowId,
                                                   .noticeTitle = main_window::kTitle,
                                                   .noticeText = &main_window::noticeText,
                                                   .postponeText = &main_window::postponeText,
                                                   .skipText = main_window::kSkipText,
                                                   .heldText = main_window::kHeldText,
                                                   .pressStartStop = &pressStartStop,
                                                   .closeBreak = &closeBreak});
    // Later launches come to this copy; one that started at the same moment
    // and was first takes this launch instead.
    if (const auto code = reminder::serve(reminder::launch(), instanceHooks())) return *code;
    const reminder::Launch& launch = reminder::launch();
    if (launch.schedule.trayMenu) {
        rt::setTrayMenu(main_window::kWindowId, [] {
            return reminder::trayMenu(
                {.quit = [] { rt::destroy(main_window::kWindowId); }, .openSettings = &openSettings});
        });
        // Under the handlers' three lines, the next break where people look.
        rt::setTrayTipLine(main_window::kWindowId,
                           [] { return reminder::outlookLine(reminder::outlookOf(reminder::current())); });
    }
    rt::loadStartWindow(main_window::kWindowId);
    // Edits of the settings files are taken while the program runs.
    reminder::watchSettings(&followSettings);
    if (launch.start) main_window::startStop();
    // Where no tray shows it, a hidden start says that it runs.
    if (launch.hidden && !main_window::startInTray())
        reminder::announce(
            std::string(main_window::kTitle),
            "Pauzio在这里了 ^_^\n" + reminder::outlookLine(reminder::outlookOf(reminder::current())) + "，点击打开窗口",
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

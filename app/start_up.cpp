#include "start_up.h"

#include "around_breaks.h"
#include "countdown.h"
#include "embedded.h"
#include "instance.h"
#include "launch.h"
#include "main_form.h"
#include "rest_form.h"
#include "runtime.h"
#include "steering.h"

namespace app {

int startUp() {
    rt::initialise({&main_window::form(), &rest::form()}, {.windowIcon = assets::programIcon()});
    rt::registerExitRoutine(&exitRoutine);
    reminder::attach(reminder::launch().schedule, {.reminderTimer = main_window::hourlyTimer,
                                                   .breakWindow = rest::kWindowId,
                                                   .noticeTitle = main_window::kTitle,
                                                   .noticeAfterSeconds = main_window::kNoticeAfterSeconds});
    // Later launches come to this copy; one that started at the same moment
    // and was first takes this launch instead.
    resetSteering();
    if (const auto code = reminder::serve(reminder::launch(), instanceHooks())) return *code;
    rt::loadStartWindow(main_window::kWindowId);
    const reminder::Launch& launch = reminder::launch();
    if (launch.start) main_window::startStop();
    if (launch.hidden) main_window::startInTray();
    rt::runMessageLoop();
    return 0;
}

void exitRoutine() {
    // The countdown prefix is the one text held at exit. It refers to a
    // text the rest module owns, so there is nothing to give back; the
    // variable is left as it is.
    (void)rest::countdown.prefix;
}

}  // namespace app

// Placement of the rest window over the whole primary screen, above every
// other window, with its label in the middle.
#include "countdown.h"
#include "launch.h"
#include "rest_form.h"
#include "runtime.h"
#include "schedule_words.h"

namespace rest {

std::uintptr_t restWindowHandle = 0;

int centredOffset(int windowExtent, int labelExtent) { return static_cast<int>((windowExtent - labelExtent) / 2.0); }

void placeFullScreen() { rt::move(restWindow, 0, 0, rt::screenWidth(), rt::screenHeight()); }

void centreLabel() {
    const int left =
        centredOffset(rt::readInt(restWindow, rt::prop::width), rt::readInt(countdownLabel, rt::prop::width));
    const int top =
        centredOffset(rt::readInt(restWindow, rt::prop::height), rt::readInt(countdownLabel, rt::prop::height));
    rt::move(countdownLabel, left, top);
}

void onCreated() {
    // The form was built at start-up; the settings may have changed since.
    rt::writeText(countdownLabel, rt::prop::labelCaption, restInstructions(reminder::launch().schedule));
    initialiseCountdown();
    restWindowHandle = rt::windowHandle(restWindow);
    placeFullScreen();
    rt::placeAlwaysOnTop(restWindowHandle);
}

void onPositionChanged() {
    placeFullScreen();
    centreLabel();
}

void onSizeChanged() { placeFullScreen(); }

}  // namespace rest

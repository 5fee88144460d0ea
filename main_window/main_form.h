// The main window: its form, its units and its handlers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "form.h"
#include "launch.h"
#include "units.h"

namespace main_window {

inline constexpr rt::WindowId kWindowId = 1;

// The units, named for their job; the form keeps the designer's names
// (编辑框1, 按钮1, 时钟1) as their object names.
inline constexpr rt::UnitRef mainWindow{kWindowId, rt::kWindowUnit};
inline constexpr rt::UnitRef informationBox{kWindowId, 1};
inline constexpr rt::UnitRef startStopButton{kWindowId, 2};
inline constexpr rt::UnitRef hourlyTimer{kWindowId, 3};

inline constexpr std::string_view kTitle = "PauzioV0.1";

// The button's captions, 开始 and 停止 as first written, or in the
// `language` setting's language. The caption shown is the reminder's
// state: compare it with these, never with a literal.
std::string startCaption();
std::string stopCaption();
// The tray tip under the title: a line of dashes and "Pauzio在这里了 ^_^".
std::string tipTail();

// Built at each start-up from this run's launch: the information text names
// the schedule, and --hidden leaves the window to start minimised.
const rt::FormDescription& form();

// Three lines: the schedule (with the defaults, "本软件间隔1小时全屏一次，全屏五分钟"),
// the advice and the maker's contact.
std::string informationText(const reminder::Schedule& schedule);

// "5秒后开始休息", from a minute on in minutes: "10分钟后开始休息", "1分30秒后开始休息".
std::string noticeText(int seconds);
// "推迟5分钟"
std::string postponeText(int minutes);
// The notice a little before a break, when the settings ask for one, and
// its buttons where the desktop draws them: "跳过".
std::string skipText();
// While a break waits for a presentation (or the desktop's do-not-disturb)
// to end: "演示结束后开始休息".
std::string heldText();

// The interval Start arms the timer with: this run's interval, in milliseconds.
std::int32_t armedInterval();

// Starts the main window in the tray, as if minimised (on the taskbar where
// there is no tray: false then).
bool startInTray();

void minimiseToTray();
// The tray tip written again where the icon is up (its texts changed).
void retellTrayTip();
void removeTrayIcon();
void restoreFromTray(std::int32_t notification);
void startStop();
void openRestWindow();

}  // namespace main_window

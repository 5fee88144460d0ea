// The main window: its form, its units and its handlers.
#pragma once

#include "form.h"
#include "units.h"

#include <cstdint>
#include <string_view>

namespace main_window {

inline constexpr rt::WindowId kWindowId = 1;

// The units, named for their job; the form keeps the designer's names
// (编辑框1, 按钮1, 时钟1) as their object names.
inline constexpr rt::UnitRef mainWindow{kWindowId, rt::kWindowUnit};
inline constexpr rt::UnitRef informationBox{kWindowId, 1};
inline constexpr rt::UnitRef startStopButton{kWindowId, 2};
inline constexpr rt::UnitRef hourlyTimer{kWindowId, 3};

inline constexpr std::string_view kTitle = "PauzioV0.1";
inline constexpr std::string_view kStartCaption = "开始";
inline constexpr std::string_view kStopCaption = "停止";
inline constexpr std::int32_t kHourlyInterval = 3'600'000;
// The notice a little before a break, when the settings ask for one: the
// seconds left, then this.
inline constexpr std::string_view kNoticeAfterSeconds = "秒后开始休息";
inline constexpr std::string_view kTipTail = "\r\n-------------------\r\nPauzio在这里了 ^_^";
inline constexpr std::string_view kInformationText =
    "本软件间隔1小时全屏一次，全屏五分钟\r\n适合办公室白领注意身体健康\r\n主页: github.com/pauzio/pauzio";

const rt::FormDescription& form();

void minimiseToTray();
void removeTrayIcon();
void restoreFromTray(std::int32_t notification);
void startStop();
void openRestWindow();

}  // namespace main_window

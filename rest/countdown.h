// The countdown shown in the rest window's label: the break's length, five
// minutes by default, once a second down to 0:00:00.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rest {

struct CountdownState {
    std::int32_t totalSeconds = 0;
    std::int32_t hours = 0;  // 1 only for a break of 60 minutes
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::string_view prefix;  // refers to the rest module's text, never owned
};

// Program-wide: each rest window's creation initialises it afresh.
extern CountdownState countdown;

// The prefix with the default schedule, a five-minute break.
inline constexpr std::string_view kCountdownPrefix =
    "请休息五分钟后屏幕自动关闭\r\n或激活窗口状态下按ESC键退出全屏\r\n倒计时:";
inline constexpr std::int32_t kTickInterval = 1000;

void initialiseCountdown();
void countdownTick();

// prefix, then h:mm:ss.
std::string countdownText(const CountdownState& state);

}  // namespace rest

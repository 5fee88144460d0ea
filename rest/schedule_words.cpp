#include "schedule_words.h"

#include <array>

namespace rest {

std::string chineseNumeral(int n) {
    static constexpr std::array<const char*, 10> digits{"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (n == 2) return "两";
    if (n < 1 || n > 99) return std::to_string(n);
    std::string words;
    if (n >= 10) words = std::string(n >= 20 ? digits[n / 10] : "") + "十";
    return words + digits[n % 10];
}

std::string intervalWords(int minutes) {
    return minutes % 60 == 0 ? std::to_string(minutes / 60) + "小时" : std::to_string(minutes) + "分钟";
}

std::string breakWords(int minutes) { return chineseNumeral(minutes) + "分钟"; }

std::string restInstructions(const reminder::Schedule& schedule) {
    // Under strict Escape does not end the break: the second line does not
    // offer it.
    const char* second = schedule.strict ? "倒计时结束后自动退出全屏" : "或激活窗口状态下按ESC键退出全屏";
    return "请休息" + breakWords(schedule.breakMinutes) + "后屏幕自动关闭\r\n" + second;
}

std::string countdownPrefix(const reminder::Schedule& schedule) { return restInstructions(schedule) + "\r\n倒计时:"; }

}  // namespace rest

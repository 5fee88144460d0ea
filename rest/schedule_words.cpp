#include "schedule_words.h"

#include <array>

#include "texts.h"

namespace rest {

std::string chineseNumeral(int n) {
    static constexpr std::array<const char*, 10> digits{"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (n == 2) return "两";
    if (n < 1 || n > 99) return std::to_string(n);
    std::string words;
    if (n >= 10) words = std::string(n >= 20 ? digits[n / 10] : "") + "十";
    return words + digits[n % 10];
}

using reminder::filled;
using reminder::translateFixed;

std::string intervalWords(int minutes) {
    // The count goes in a variable of its own: lupdate misses a text whose
    // count is an expression.
    const int hours = minutes / 60;
    return minutes % 60 == 0 ? translateFixed("MainWindow", "%n小时", nullptr, hours)
                             : translateFixed("MainWindow", "%n分钟", nullptr, minutes);
}

std::string breakWords(int minutes) {
    // Written with %1 for the Chinese numeral; a catalogue that counts in
    // digits writes %n instead, and the numeral has no place to go.
    return filled(translateFixed("RestWindow", "%1分钟", nullptr, minutes), {chineseNumeral(minutes)});
}

std::string restInstructions(const reminder::Schedule& schedule) {
    // Under strict Escape does not end the break: the second line does not
    // offer it.
    const std::string second = schedule.strict ? translateFixed("RestWindow", "倒计时结束后自动退出全屏")
                                               : translateFixed("RestWindow", "或激活窗口状态下按ESC键退出全屏");
    return filled(translateFixed("RestWindow", "请休息%1后屏幕自动关闭"), {breakWords(schedule.breakMinutes)}) +
           "\r\n" + second;
}

std::string countdownPrefix(const reminder::Schedule& schedule) {
    return restInstructions(schedule) + "\r\n" + translateFixed("RestWindow", "倒计时:");
}

}  // namespace rest

// The schedule's figures in the words of the program's texts: an interval
// of whole hours in hours, any other in minutes, both in Arabic digits
// (1小时, 50分钟); a break in Chinese numerals (五分钟, 三分钟).
#pragma once

#include <string>

#include "launch.h"

namespace rest {

// 1 to 99 in Chinese numerals: 一 … 九, 十, 十一 … 九十九; two alone is 两,
// as before a measure word.
std::string chineseNumeral(int n);

std::string intervalWords(int minutes);  // "1小时", "50分钟"
std::string breakWords(int minutes);     // "五分钟", "三分钟"

// The rest label's two instruction lines, and the countdown's prefix: the
// same lines and "倒计时:" on a third. The second line offers Escape,
// except under strict, where it says the break ends by itself.
std::string restInstructions(const reminder::Schedule& schedule);
std::string countdownPrefix(const reminder::Schedule& schedule);

}  // namespace rest

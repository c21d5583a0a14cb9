// The pieces of the line that a successful run appends to "pi.log" (printf style, UTF-8; the
// file takes them in CP932). They are the log's format, not texts shown to the user, so they
// are the same in every language.
#pragma once

namespace log_format {

// log line piece 1: digit count
inline constexpr char digits[] = "%9d桁を";
// log line piece 2: hours
inline constexpr char hours[] = "%4d時間";
// log line piece 3, minutes below 10
inline constexpr char minutes_0[] = " 0%d分";
// log line piece 3, minutes 10 to 59
inline constexpr char minutes[] = " %2d分";
// log line piece 4, seconds below 10
inline constexpr char seconds_0[] = " 0%d秒";
// log line piece 4, seconds 10 to 59
inline constexpr char seconds[] = " %2d秒";
// log line piece 5: the ctime text of the time of logging
inline constexpr char date[] = "で計算しました。日時 %s";

}  // namespace log_format

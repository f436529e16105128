// The date and time text shown by the clock and, cut after the day, by the footer.
#pragma once
#include <string>

namespace sumwick {

struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "%d年%d月%d日" then the time down to its last non-zero part:
// "%d时%d分%d秒", "%d时%d分", "%d时", or nothing at 0:00:00.
std::string dateTimeText(const LocalDateTime& t);

// The date part alone: the text up to and including the first "日".
std::string dateText(const LocalDateTime& t);

}  // namespace sumwick

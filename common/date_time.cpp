/*
 * Builds the date text for the clock and footer: dateTimeText formats into one fixed buffer, and
 * dateText cuts that full text after its first "日".
 */
#include "common/date_time.h"

#include <cstdio>

namespace sumwick {

std::string dateTimeText(const LocalDateTime& t) {
  char buf[96];
  int n = std::snprintf(buf, sizeof buf, "%d年%d月%d日", t.year, t.month, t.day);
  // The finest non-zero part picks the form: at 8:30:00 the seconds are 0 but the minutes are not,
  // so the text ends in "8时30分".
  if (t.second != 0) {
    std::snprintf(buf + n, sizeof buf - n, "%d时%d分%d秒", t.hour, t.minute, t.second);
  } else if (t.minute != 0) {
    std::snprintf(buf + n, sizeof buf - n, "%d时%d分", t.hour, t.minute);
  } else if (t.hour != 0) {
    std::snprintf(buf + n, sizeof buf - n, "%d时", t.hour);
  }
  return buf;
}

std::string dateText(const LocalDateTime& t) {
  const std::string full = dateTimeText(t);
  const std::string day = "日";
  auto at = full.find(day);
  return at == std::string::npos ? full : full.substr(0, at + day.size());
}

}  // namespace sumwick

/*
 * Wraps the POSIX clocks: monotonic uptime, local calendar time and a sleep that resumes after
 * signals.
 */
#include "platform/system_clock.h"

#include <cerrno>
#include <ctime>

namespace sumwick {

uint32_t SystemClock::uptimeTicks() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ns = static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
  // Wraps every 2^32 ns, about 4.3 seconds.
  return static_cast<uint32_t>(ns);
}

LocalDateTime SystemClock::localNow() {
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

void SystemClock::sleepMs(unsigned ms) {
  // nanosleep writes the unslept rest into left, so each retry after EINTR sleeps only that rest.
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace sumwick

// The real clock: monotonic uptime, the local calendar time and sleeping.
#pragma once
#include "common/ports.h"

namespace sumwick {

class SystemClock final : public Clock {
 public:
  // Low 32 bits of CLOCK_MONOTONIC in nanoseconds. Whole milliseconds would
  // give the same seed to questions drawn within one millisecond.
  uint32_t uptimeTicks() override;
  LocalDateTime localNow() override;
  void sleepMs(unsigned ms) override;
};

}  // namespace sumwick

// The programs' view of time: machine time, BIOS ticks, time of day,
// delays and retrace waits, all on the runtime's clock.
#include "pc/clock.h"

#include <ctime>

#include "pc/ports.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga_ports.h"

namespace pc {
namespace {

// The PIT runs at 1193182 Hz and ticks the BIOS every 65536 counts; the
// counter wraps at midnight (1800B0h ticks).
constexpr uint64_t PitHz = 1193182;
constexpr uint64_t TicksPerDay = 0x1800B0;
// Virtual runs start at noon, so shown clocks are the same in every run.
constexpr uint64_t VirtualStartSecondOfDay = 12 * 3600;

}  // namespace

uint64_t GetMachineTimeUs() { return detail::NowUs(); }
uint64_t GetMachineTimeMs() { return detail::NowUs() / 1000; }

uint32_t GetBiosTicks() {
  uint64_t us = detail::NowUs();
  uint64_t ticks = (us / 1000000) * PitHz / 65536 + (us % 1000000) * PitHz / 65536 / 1000000;
  return static_cast<uint32_t>(ticks % TicksPerDay);
}

void GetTimeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  uint64_t centiseconds = 0;
  if (detail::GetTimeMode() == detail::TimeMode::Virtual) {
    centiseconds = VirtualStartSecondOfDay * 100 + detail::NowUs() / 10000;
  } else {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    centiseconds = (static_cast<uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 100 +
                   static_cast<uint64_t>(now.tv_nsec) / 10000000;
  }
  centiseconds %= 24ull * 3600 * 100;
  hour = static_cast<uint8_t>(centiseconds / 360000);
  minute = static_cast<uint8_t>(centiseconds / 6000 % 60);
  second = static_cast<uint8_t>(centiseconds / 100 % 60);
  hundredths = static_cast<uint8_t>(centiseconds % 100);
}

// On the real clock, delays of a millisecond or two (a player pacing its
// passes) are owed and slept together once they add up to a few
// milliseconds: the same time passes in a quarter of the host wake-ups.
// A delay that would end past the next frame boundary is always slept, so
// work never runs ahead into the next frame and every frame shows what it
// would have shown.
namespace {
constexpr uint32_t ShortDelayMs = 2;
constexpr uint64_t OwedSleepUs = 4000;
}  // namespace

void DelayMs(uint32_t ms) {
  const uint64_t now = detail::NowUs();
  const uint64_t wanted = static_cast<uint64_t>(ms) * 1000;
  if (detail::GetTimeMode() == detail::TimeMode::Real && ms <= ShortDelayMs) {
    static uint64_t owed_until = 0;
    owed_until = (owed_until > now ? owed_until : now) + wanted;
    if (owed_until - now < OwedSleepUs && owed_until <= detail::GetFrameEndUs()) {
      detail::ServiceMachine();
      return;
    }
    detail::WaitUntilUs(owed_until);
    return;
  }
  detail::WaitUntilUs(now + wanted);
}

void WaitRetraceStart() {
  detail::ServiceMachine();
  if (!detail::InVerticalRetrace()) detail::WaitUntilUs(detail::GetFrameEndUs() - detail::RetraceLengthUs);
}

void WaitRetraceEnd() {
  detail::ServiceMachine();
  if (detail::InVerticalRetrace()) detail::WaitUntilUs(detail::GetFrameEndUs());
}

// Through the port itself, so the adapter's and the clock's own rules for
// 3DAh (real time, CGA status) hold here as for any polling program.
void WaitNextRetraceStart() {
  while (!(InPort(InputStatusPort) & VerticalRetraceBit)) {
  }
}

void WaitNextRetraceEnd() {
  while (InPort(InputStatusPort) & VerticalRetraceBit) {
  }
}

}  // namespace pc

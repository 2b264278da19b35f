// Time on the virtual PC.
//
// Machine time starts at 0 when the program starts. In real time it follows
// the host clock and waits sleep; in virtual time (headless runs) every wait
// advances machine time at once, so runs are deterministic and fast. The VGA
// frame clock runs at 70 Hz (a 400-line text or 350-line frame; 60 Hz in
// 480-line modes), with the vertical retrace at the end of each frame.
#pragma once
#include <cstdint>

namespace pc {

uint64_t GetMachineTimeMs();
uint64_t GetMachineTimeUs();
// The BIOS tick counter at 0040:006Ch (18.2 ticks a second).
uint32_t GetBiosTicks();
// Wall-clock time of day (DOS function 2Ch), for the programs that show it.
void GetTimeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths);

// Let `ms` milliseconds of machine time pass (serving input meanwhile).
void DelayMs(uint32_t ms);
// Return when the vertical retrace has begun / has ended. Equivalent to
// polling bit 3 of port 3DAh.
void WaitRetraceStart();
void WaitRetraceEnd();
// Wait for the NEXT vertical retrace start / end, as a program does that
// polls port 3DAh itself (`while (!(in(3DAh) & 8));`, `while (in(3DAh) & 8);`):
// each read lets time pass to the next retrace edge, so these return at the
// first such edge after now even when the display is already there. From
// inside a retrace, WaitNextRetraceStart lasts until the next frame's
// retrace, and "end, then start" from a retrace start lasts one frame.
void WaitNextRetraceStart();
void WaitNextRetraceEnd();

}  // namespace pc

// What the hardware units of pc/ need of the machine runtime. Not for the
// programs: they use the public headers in pc/.
//
// Service points: every operation that waits (delays, retrace polls, key
// reads) or reads a port calls ServiceMachine(), which pumps the display's
// events, feeds the key script, generates typematic repeat, delivers pending
// keyboard interrupts and ends the program when the window was closed.
#pragma once
#include <cstdint>

namespace pc::detail {

enum class TimeMode { Real, Virtual };
TimeMode GetTimeMode();

// Machine time in microseconds since start.
uint64_t NowUs();
// Let machine time pass until `machine_us` (sleep in real time, jump in
// virtual time), serving the machine meanwhile.
void WaitUntilUs(uint64_t machine_us);

void ServiceMachine();

// The program is blocked waiting for a key (INT 16h read on an empty
// buffer). Headless runs end here with 124 when the script is used up.
void NoteWaitingForKey();

// The first video mode set switches the console from "also echo to the
// terminal" to "the screen lives in the window"; it also opens the window.
void NoteVideoModeSet();
bool VideoModeWasSet();

// Time listeners: called after machine time advanced (the sound card renders
// in step with virtual time through this).
using TimeListener = void (*)(uint64_t now_us);
void AddTimeListener(TimeListener listener);

// Shutdown hooks of the units (sound card close...), run after the
// program's exit handlers and before the capture files are written.
using ShutdownHook = void (*)();
void AddShutdownHook(ShutdownHook hook);

}  // namespace pc::detail

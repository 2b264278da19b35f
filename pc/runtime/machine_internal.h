// What the hardware units of pc/ need of the machine runtime. Not for the
// programs: they use the public headers in pc/.
//
// Service points: every operation that waits (delays, retrace polls, key
// reads) or reads a port calls ServiceMachine(), which pumps the display's
// events, feeds the key script, generates typematic repeat, delivers pending
// keyboard interrupts and ends the program when the window was closed.
//
// The frame clock: frames follow each other at the video card's rate (see
// SetFrameRateHz in core_clients.h); the
// vertical retrace is the last RetraceLengthUs of every frame, so a frame
// starts (and is shown) the moment the retrace before it ends. A read of
// 3DAh lets time pass to NextRetraceEdgeUs() and then answers the retrace
// bit as InVerticalRetrace() says, so `while (!(in(3DAh) & 8));` ends at
// the retrace start and `while (in(3DAh) & 8);` at its end, each after one
// or two reads and without spinning.
#pragma once
#include <cstdint>

namespace pc::detail {

enum class TimeMode { Real, Virtual };
TimeMode GetTimeMode();

// Machine time in microseconds since start.
uint64_t NowUs();
// Let machine time pass until `machine_us` (sleep in real time, jump in
// virtual time), serving the machine meanwhile. Ends the program when the
// window was closed (a wait is a safe point to stop).
void WaitUntilUs(uint64_t machine_us);

void ServiceMachine();

// The program is blocked waiting for a key (INT 16h read on an empty
// buffer). Headless runs end here with 124 when the script is used up.
void NoteWaitingForKey();

// The first video mode set switches the console from "also echo to the
// terminal" to "the screen lives in the window"; it also opens the window.
// The BIOS's own mode set at power-on does not count.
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
// Run (and forget) the shutdown hooks, last added first (the end of a run).
void RunShutdownHooks();

// A unit of the machine failed at its work in a way the program cannot see
// (a recording that cannot be written): the run goes on, and ends with
// `exit_code` where the program's own would be 0. The unit says what failed
// on standard error itself. The first failure's code counts.
void NoteRunFailure(int exit_code);
int RunFailureExitCode();  // 0 without a failure

// End the run with `exit_code` (exit handlers, hooks, captures; pc::Halt).
[[noreturn]] void EndMachineRun(int exit_code);

// Back to the power-on state of the clock in `mode` (time 0, frame 0).
void ResetTimeKeeper(TimeMode mode);
// A failed key poll (INT 16h peek on an empty buffer). Polls in a row with
// no work on the machine between them (no video change, no file or port
// operation) mean the program busy-waits for a key: it is then paced frame
// by frame, waking at a key or host event, and counts as waiting for a
// key. Polls between work cost nothing: a loading loop runs at full speed
// and, in virtual time, takes no machine time.
void NoteIdlePoll();
// The program did something to the machine besides video (a file or port
// operation): the next key poll is not idle. Video work is the VGA's change
// count (ConnectVideoWork in core_clients.h).
void NoteMachineWork();
// WaitUntilUs that also ends once a keyboard interrupt has run: how the
// key reads wait, so they see a key the moment it comes.
void WaitForKeyboardOrUs(uint64_t machine_us);

// ---- Frame clock ---------------------------------------------------------

// About two scan lines of vertical sync at 31.5 kHz.
constexpr uint64_t RetraceLengthUs = 64;

// Frames begun since start (drives cursor and character blink).
uint64_t GetFrameNumber();
// When the current frame ends (= the next one starts, the retrace ends).
uint64_t GetFrameEndUs();
bool InVerticalRetrace();
// The next start or end of the vertical retrace after now.
uint64_t NextRetraceEdgeUs();
// Let time pass to the start of the next frame (one frame wait).
void WaitNextFrame();

// True in headless runs (no window; the key script ends the run).
bool IsHeadless();

}  // namespace pc::detail

// Machine time, the frame clock and the service points.
//
// Virtual time advances only through WaitUntilUs, in steps to the next
// moment something falls due (a frame boundary, a script step, a typematic
// repeat), so every run of the same program and script sees the same
// sequence of events. Real time follows the host's monotonic clock; waits
// sleep in the display's event wait, never in a polling loop.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "pc/runtime/core_clients.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/runtime/machine_internal.h"

namespace pc::detail {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Key polls in a row with no work between them (see NoteIdlePoll) before
// the poller is paced. A loading loop that polls once a line may go this
// many lines between two file reads or spinner steps; once paced, a poller
// stays paced, one poll a frame, until it works again.
constexpr int IdlePollsBeforePacing = 32;
// In virtual time the machine's work takes no time at all: a program that
// polls and works without ever waiting would stop the clock, so this many
// polls in a row without a wait let one frame pass.
constexpr int BusyPollsPerVirtualFrame = 1 << 20;
// A program that polls for a key between delays (an animation waiting to be
// stopped, a blinking prompt) never blocks on a read. Once the script is used
// up, a failed poll this much machine time later counts as waiting for a key.
constexpr uint64_t PollingGraceUs = 1000000;
// How often a busy program's port reads look at the host's events.
constexpr uint64_t RealServiceIntervalUs = 2000;

struct TimeKeeper {
  TimeMode mode = TimeMode::Virtual;
  uint64_t virtual_us = 0;
  SteadyClock::time_point start = SteadyClock::now();
  uint64_t frame_number = 0;
  uint64_t frame_end_us = 0;
  // The frame whose beginning process_time has handled: in real time the
  // frame clock also moves when someone merely asks for it (a 3DAh read).
  uint64_t handled_frame = 0;
  uint64_t last_listener_us = 0;
  uint64_t next_real_service_us = 0;
  int idle_polls = 0;   // in a row, with no work between them
  int busy_polls = 0;   // since the last wait
  bool pacing = false;  // the poller was found idle and waits a frame a poll
  uint64_t work_at_last_poll = 0;
  uint64_t noted_work = 0;  // NoteMachineWork
  uint64_t (*video_work)() = nullptr;
  // When a failed key poll first found the script used up (headless runs).
  uint64_t polled_after_script_us = NoTimeUs;
  bool in_service = false;
  int frame_rate_hz = 70;
  std::vector<TimeListener> listeners;
  std::vector<ShutdownHook> shutdown_hooks;
  int failure_exit_code = 0;  // NoteRunFailure
};

TimeKeeper& keeper() {
  static TimeKeeper k;
  return k;
}

uint64_t frame_period_us() {
  int hz = keeper().frame_rate_hz;
  if (hz <= 0) hz = 70;
  return 1000000 / static_cast<uint64_t>(hz);
}

uint64_t real_now_us() {
  auto elapsed = SteadyClock::now() - keeper().start;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

// Moves the frame clock up to `now`. A real-time program that ran for many
// frames without a service point catches up in one step (those frames were
// never shown anyway).
void advance_frame_clock(uint64_t now) {
  TimeKeeper& k = keeper();
  if (now < k.frame_end_us) return;
  uint64_t period = frame_period_us();
  if (now >= k.frame_end_us + 2 * period) {
    uint64_t skipped = (now - k.frame_end_us) / period - 1;
    k.frame_number += skipped;
    k.frame_end_us += skipped * period;
  }
  while (now >= k.frame_end_us) {
    k.frame_number++;
    k.frame_end_us += period;
  }
}

// Runs everything that is due at `now`.
void process_time(uint64_t now) {
  TimeKeeper& k = keeper();
  advance_frame_clock(now);
  bool frame_begun = k.frame_number != k.handled_frame;
  k.handled_frame = k.frame_number;
  Keyboard().advance_repeat(now);
  Run().advance_script(now, frame_begun);
  if (frame_begun) Run().present_if_changed(k.frame_number);
  if (now != k.last_listener_us) {
    k.last_listener_us = now;
    for (TimeListener listener : k.listeners) listener(now);
  }
}

void end_if_close_requested() {
  if (Run().close_requested()) EndMachineRun(0);
}

uint64_t next_due_us(uint64_t target) {
  TimeKeeper& k = keeper();
  uint64_t due = std::min({target, Run().next_script_us(), Keyboard().next_repeat_us()});
  if (k.mode == TimeMode::Virtual || Run().script_watches_screen()) {
    // Headless runs step through every frame boundary: the frame number
    // and the retrace must be exact, and `until` looks at each frame.
    due = std::min(due, k.frame_end_us);
  } else {
    due = std::min(due, Run().next_presentation_us(k.frame_number, k.frame_end_us, frame_period_us()));
  }
  return due;
}

// True when the wait was the display's event wait, which has taken the host
// events itself: polling them again at once would find none and costs the
// window's event pump (a round of socket reads) every frame.
bool sleep_until_real(uint64_t wake_us) {
  uint64_t now = real_now_us();
  if (wake_us <= now) return false;
  const uint64_t remaining = wake_us - now;
  // From a millisecond up in the display's event wait (host keys wake it),
  // at most a second at a time; shorter waits (a delay of a millisecond)
  // and waits without a display in a plain sleep: the host events are
  // looked at every RealServiceIntervalUs all the same.
  if (remaining >= 1000 && Run().wait_events(std::min<uint64_t>(remaining, 1000000))) return true;
  std::this_thread::sleep_for(std::chrono::microseconds(remaining));
  return false;
}

// Host events at most every RealServiceIntervalUs: a program that sleeps a
// millisecond at a time (a delay per channel) would otherwise pay the
// window's event pump on every one, far more often than a key can matter.
void poll_events_when_due() {
  TimeKeeper& k = keeper();
  const uint64_t now = real_now_us();
  if (now < k.next_real_service_us) return;
  k.next_real_service_us = now + RealServiceIntervalUs;
  Run().poll_events();
}

// With `until_interrupt`, the wait also ends as soon as a keyboard interrupt
// has run (a key wait wakes at the key, not at the end of the frame).
void wait_virtual(uint64_t target, bool until_interrupt) {
  TimeKeeper& k = keeper();
  const uint64_t interrupts_before = CountDeliveredInterrupts();
  for (;;) {
    // A window on virtual time (VPC_CLOCK=virtual) still takes host events.
    Run().poll_events();
    // What is due now runs (and its interrupts are taken) before time moves.
    process_time(k.virtual_us);
    DeliverPendingInterrupts();
    end_if_close_requested();
    if (k.virtual_us >= target) return;
    if (until_interrupt && CountDeliveredInterrupts() != interrupts_before) return;
    uint64_t due = next_due_us(target);
    if (due > k.virtual_us) k.virtual_us = due;
  }
}

void wait_real(uint64_t target, bool until_interrupt) {
  const uint64_t interrupts_before = CountDeliveredInterrupts();
  for (;;) {
    uint64_t now = real_now_us();
    process_time(now);
    DeliverPendingInterrupts();
    end_if_close_requested();
    if (now >= target) return;
    if (until_interrupt && CountDeliveredInterrupts() != interrupts_before) return;
    if (sleep_until_real(next_due_us(target))) {
      keeper().next_real_service_us = real_now_us() + RealServiceIntervalUs;
    } else {
      poll_events_when_due();
    }
  }
}

}  // namespace

void ResetTimeKeeper(TimeMode mode) {
  TimeKeeper& k = keeper();
  k.mode = mode;
  k.virtual_us = 0;
  k.start = SteadyClock::now();
  k.frame_number = 0;
  k.handled_frame = 0;
  k.frame_end_us = frame_period_us();
  k.last_listener_us = 0;
  k.next_real_service_us = 0;
  k.idle_polls = 0;
  k.busy_polls = 0;
  k.pacing = false;
  k.polled_after_script_us = NoTimeUs;
}

TimeMode GetTimeMode() { return keeper().mode; }

uint64_t NowUs() {
  return keeper().mode == TimeMode::Virtual ? keeper().virtual_us : real_now_us();
}

// A program with its own keyboard handler reads keys from its wait loop, so
// any wait counts as waiting for a key (the run ends when the script is
// used up).
void note_wait_with_own_handler() {
  if (IsHeadless() && !Keyboard().bios_handler_installed() && Run().script_used_up()) NoteWaitingForKey();
}

// The program waits by itself: whatever its polls looked like, it is no
// busy poller now.
void note_program_wait() {
  TimeKeeper& k = keeper();
  k.idle_polls = 0;
  k.busy_polls = 0;
  k.pacing = false;
}

void wait_for(uint64_t machine_us, bool until_interrupt) {
  // A program waits when its picture is ready: a window that has shown
  // nothing yet shows it now rather than at the next frame boundary.
  Run().present_first_frame(GetFrameNumber());
  if (keeper().mode == TimeMode::Virtual) {
    wait_virtual(machine_us, until_interrupt);
  } else {
    wait_real(machine_us, until_interrupt);
  }
}

uint64_t machine_work() {
  const TimeKeeper& k = keeper();
  return k.noted_work + (k.video_work ? k.video_work() : 0);
}

void WaitUntilUs(uint64_t machine_us) {
  note_wait_with_own_handler();
  note_program_wait();
  wait_for(machine_us, false);
}

void WaitForKeyboardOrUs(uint64_t machine_us) {
  note_program_wait();
  wait_for(machine_us, true);
}

void NoteMachineWork() { ++keeper().noted_work; }

void ConnectVideoWork(uint64_t (*change_count)()) { keeper().video_work = change_count; }

void ServiceMachine() {
  TimeKeeper& k = keeper();
  if (k.in_service) return;
  k.in_service = true;
  if (k.mode == TimeMode::Real) {
    uint64_t now = real_now_us();
    if (now >= k.next_real_service_us) {
      k.next_real_service_us = now + RealServiceIntervalUs;
      Run().poll_events();
      process_time(now);
    }
  }
  DeliverPendingInterrupts();
  k.in_service = false;
}

void NoteIdlePoll() {
  TimeKeeper& k = keeper();
  if (IsHeadless() && Run().script_used_up()) {
    uint64_t now = NowUs();
    if (k.polled_after_script_us == NoTimeUs) {
      k.polled_after_script_us = now;
    } else if (now - k.polled_after_script_us >= PollingGraceUs) {
      NoteWaitingForKey();
    }
  }
  // A poll is idle when the program did nothing to the machine since the
  // previous one: no video change, no file or port operation.
  const uint64_t work = machine_work();
  const bool worked = work != k.work_at_last_poll;
  k.work_at_last_poll = work;
  if (worked) {
    k.idle_polls = 0;
    k.pacing = false;
    if (k.mode == TimeMode::Real || ++k.busy_polls < BusyPollsPerVirtualFrame) return;
  } else if (!k.pacing && ++k.idle_polls < IdlePollsBeforePacing) {
    return;
  } else {
    k.pacing = true;
    NoteWaitingForKey();
  }
  k.busy_polls = 0;
  // Until the frame ends or a key comes (host events wake the wait too).
  wait_for(GetFrameEndUs(), true);
}

void AddTimeListener(TimeListener listener) { keeper().listeners.push_back(listener); }

void SetFrameRateHz(int hz) { keeper().frame_rate_hz = hz; }

bool IsHeadless() { return Run().headless; }
void NoteWaitingForKey() { Run().note_waiting_for_key(); }
void NoteVideoModeSet() { Run().note_video_mode_set(); }
bool VideoModeWasSet() { return Run().video_mode_was_set(); }

void EndMachineRun(int exit_code) {
  Run().end_run(exit_code);
  std::exit(exit_code);  // a run's end never comes back
}

void AddShutdownHook(ShutdownHook hook) { keeper().shutdown_hooks.push_back(hook); }

void NoteRunFailure(int exit_code) {
  if (keeper().failure_exit_code == 0) keeper().failure_exit_code = exit_code;
}

int RunFailureExitCode() { return keeper().failure_exit_code; }

void RunShutdownHooks() {
  std::vector<ShutdownHook>& hooks = keeper().shutdown_hooks;
  while (!hooks.empty()) {
    ShutdownHook hook = hooks.back();
    hooks.pop_back();
    hook();
  }
}

uint64_t GetFrameNumber() {
  if (keeper().mode == TimeMode::Real) advance_frame_clock(real_now_us());
  return keeper().frame_number;
}

uint64_t GetFrameEndUs() {
  if (keeper().mode == TimeMode::Real) advance_frame_clock(real_now_us());
  return keeper().frame_end_us;
}

bool InVerticalRetrace() {
  uint64_t end = GetFrameEndUs();
  return NowUs() + RetraceLengthUs >= end;
}

uint64_t NextRetraceEdgeUs() {
  uint64_t end = GetFrameEndUs();
  return InVerticalRetrace() ? end : end - RetraceLengthUs;
}

void WaitNextFrame() { WaitUntilUs(GetFrameEndUs()); }

}  // namespace pc::detail

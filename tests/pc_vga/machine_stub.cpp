// Stand-in for the machine runtime while it is not part of pc/: a virtual
// clock that waits jump, and a speaker that is never heard.
#include <algorithm>

#include "pc/runtime/machine_internal.h"
#include "pc/speaker.h"

namespace pc {
namespace detail {
namespace {
uint64_t now_us = 0;
bool mode_was_set = false;
}  // namespace

uint64_t NowUs() { return now_us; }
void WaitUntilUs(uint64_t machine_us) { now_us = std::max(now_us, machine_us); }
void NoteVideoModeSet() { mode_was_set = true; }
bool VideoModeWasSet() { return mode_was_set; }

}  // namespace detail

void SpeakerOn(uint32_t) {}
void SpeakerOff() {}

}  // namespace pc

// The PC speaker: a square wave at a frequency, mixed into the sound output
// (silent when there is no sound output).
#pragma once
#include <cstdint>

namespace pc {

void SpeakerOn(uint32_t frequency_hz);
void SpeakerOff();

}  // namespace pc

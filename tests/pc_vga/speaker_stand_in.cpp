// A silent speaker for the tests, used while pc/ has no speaker yet.
#include "pc/speaker.h"

namespace pc {

void SpeakerOn(uint32_t) {}
void SpeakerOff() {}

}  // namespace pc

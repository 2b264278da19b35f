// The mixer: the module engine's output with the PC speaker's square wave
// on top, clipped to 16 bits.
#include "pc/sound/sound_internal.h"

namespace pc::sound {

void mix_locked(int16_t* out, size_t frames) {
  render_module_locked(out, frames);
  add_speaker_locked(out, frames);
}

}  // namespace pc::sound

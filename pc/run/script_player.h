// Plays the key script of a run in machine time: key steps go to the
// keyboard, `wait` and `until` hold the script, captures are written when
// their step comes.
#pragma once
#include "pc/run/key_script.h"

namespace pc::detail {

void LoadScript(KeyScript script);
// Looks for the `until` text now (the program waits for a key).
void CheckScriptScreen(uint64_t now_us);

}  // namespace pc::detail

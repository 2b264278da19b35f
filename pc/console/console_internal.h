// What the runtime and the tests need of the console beyond console.h.
#pragma once

namespace pc::detail {

// Forget the console's state (window, attributes, the captured normal
// attribute, a pending scan code), so the next use starts it afresh as a
// newly started program would. Runs by itself when a program ends.
void ResetConsoleState();

}  // namespace pc::detail

// No window for the runtime's tests while pc/ has no window display yet:
// the automatic choice then finds no display server.
#include "pc/display/display.h"

namespace pc::display {

bool IsWindowAvailable() { return false; }
std::unique_ptr<Display> CreateWindowDisplay() { return CreateHeadlessDisplay(); }

}  // namespace pc::display

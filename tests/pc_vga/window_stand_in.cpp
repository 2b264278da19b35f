// No window for the tests while pc/ has no window display yet.
#include "pc/display/display.h"

namespace pc::display {

bool IsWindowAvailable() { return false; }
std::unique_ptr<Display> CreateWindowDisplay() { return CreateHeadlessDisplay(); }

}  // namespace pc::display

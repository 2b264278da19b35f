// RunExternalViewer (see run_external_viewer.h).
#include "extview/run_external_viewer.h"

#include <string>

#include "extview/swap.h"
#include "pc/dos.h"
#include "textui/message_box.h"

namespace {

constexpr const char* NoSwapTitle = "Couldn't initialize swap - External application not ran.";

}  // namespace

void RunExternalViewer(std::string_view command) {
  if (!PrepareSwap(SwapRegionBytes, SwapFileName)) {
    MessageBox(NoSwapTitle, "Hit a key..", 0, true);
  } else {
    const std::string interpreter = pc::DosGetEnvironment("COMSPEC");
    // This program takes over no interrupt vectors of its own at start-up,
    // so there is nothing to give back around the run.
    const uint16_t result = RunSwapped(interpreter, " /C " + std::string(command));
    if (result != 0) MessageBox(NoSwapTitle, "Hit a key.. (error=" + IntToText(result) + ")", 0, true);
  }
  ReleaseSwap();
}

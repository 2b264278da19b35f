// The external picture viewer's entry: the configuration checks, then the
// command.
#include "extview/view_with_external_viewer.h"

#include <cstdint>
#include <string>

#include "pc/console.h"
#include "pc/dos.h"
#include "textui/message_box.h"

std::string ExternalViewerCommand(const ViewRequest& request) {
  return request.Settings.ViewerPath.str() + " " + request.Settings.ViewerParams.str() + " " +
         std::string(request.FileName);
}

void ViewWithExternalViewer(const ViewRequest& request) {
  const ShortString<255>& path = request.Settings.ViewerPath;
  if (path.empty()) {
    MessageBox("Use ALT-C to configure your external Viewer", "Hit any key.", 0, true);
    return;
  }
  pc::GotoXY(1, 25);
  pc::SetTextColour(15);
  pc::SetTextBackground(0);
  uint16_t handle = 0;
  if (pc::DosOpenFile(path.view(), pc::DosAccess::Read, handle) != pc::DosOk) {
    MessageBox("Can't find " + path.str() + std::string(19, ' '), "Use ALT-C to configure. Hit a key..", 0, true);
    return;
  }
  pc::DosCloseFile(handle);
  // Running the command with the program swapped out joins here.
  (void)ExternalViewerCommand(request);
}

// The external picture viewer's entry: the configuration checks, then the
// command.
#include "extview/view_with_external_viewer.h"

#include <cstdint>
#include <string>

#include "extview/default_viewer.h"
#include "extview/run_external_viewer.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "textui/message_box.h"

// Settles on a viewer path, proves that the file opens, and only then joins path, parameters and
// file name into the command line that RunExternalViewer gets.
std::string ExternalViewerCommand(std::string_view viewer, const ViewRequest& request) {
  // Empty ViewerParams leave two spaces between the viewer and the file name.
  return std::string(viewer) + " " + request.Settings.ViewerParams.str() + " " + std::string(request.FileName);
}

void ViewWithExternalViewer(const ViewRequest& request) {
  std::string viewer = request.Settings.ViewerPath.str();
  if (viewer.empty()) {
    viewer = FindDefaultViewer();
    if (viewer.empty()) {
      MessageBox("Use ALT-C to configure your external Viewer", "No xdg-open/feh/eog/display. Hit any key.", 0,
                 true);
      return;
    }
  }
  pc::GotoXY(1, 25);
  pc::SetTextColour(15);
  pc::SetTextBackground(0);
  uint16_t handle = 0;
  // The file is opened only to prove that it is there and can be read; the handle is closed again
  // before the viewer runs.
  if (pc::DosOpenFile(viewer, pc::DosAccess::Read, handle) != pc::DosOk) {
    MessageBox("Can't find " + viewer + std::string(19, ' '), "Use ALT-C to configure. Hit a key..", 0, true);
    return;
  }
  pc::DosCloseFile(handle);
  RunExternalViewer(ExternalViewerCommand(viewer, request));
}

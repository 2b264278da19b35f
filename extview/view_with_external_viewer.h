// ViewWithExternalViewer: a picture file (SAUCE DataType 2) handed to the
// picture viewer the user configured (ViewerPath and ViewerParams of the
// settings).
//
// Without a configured viewer, or when its file does not open, the user is
// told so in a message box and nothing is run. Otherwise the command
// ViewerPath + " " + ViewerParams + " " + the file name is run.
#pragma once
#include <string>

#include "shell/view_request.h"

void ViewWithExternalViewer(const ViewRequest& request);

// The command line the viewer is run with.
std::string ExternalViewerCommand(const ViewRequest& request);

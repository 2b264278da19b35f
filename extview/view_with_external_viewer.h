// ViewWithExternalViewer: a picture file (SAUCE DataType 2) handed to the
// picture viewer the user configured (ViewerPath and ViewerParams of the
// settings), or, when none is configured, to the first of the usual
// desktop viewers found along PATH (default_viewer.h).
//
// Without a viewer, or when its file does not open, the user is told so in
// a message box and nothing is run. Otherwise the command
// viewer + " " + ViewerParams + " " + the file name is run through the
// command interpreter with the program swapped out (RunExternalViewer);
// every word of it reaches the viewer as one argument, never as shell code.
#pragma once
#include <string>
#include <string_view>

#include "shell/view_request.h"

void ViewWithExternalViewer(const ViewRequest& request);

// The command line `viewer` is run with.
std::string ExternalViewerCommand(std::string_view viewer, const ViewRequest& request);

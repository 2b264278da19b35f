// ViewRequest: what the browser hands a viewer, and the one shape of every
// viewer's entry point.
//
// A viewer is one procedure `void ViewX(const ViewRequest&)` in a file of
// its own, reached through its row in the viewer table (shell/viewer_table.cpp).
// It owns the screen for the one call and returns with the display in 80x25
// colour text mode; the browser then restores its font and redraws.
// Whatever the browser shows around one kind of file (a notice before, the
// BIN width question, "Reading Directory" after) is part of that viewer's
// entry, so a kind of file without a viewer shows nothing at all.
#pragma once
#include <string_view>

#include "sauce/sauce.h"
#include "shell/config.h"

struct ViewRequest {
  std::string_view FileName;  // the entry's Name, relative to the current directory
  const FileInfo& Info;       // the file's typing: CurrentFileInfo after TypeFile
  ConfigData& Settings;       // ConfigRecord: the viewer settings (the player keeps its own changes)
};

using ViewerEntry = void (*)(const ViewRequest& request);

// The picture viewer used when the configuration names none: the first of
// a short list of programs a desktop user has, looked for along PATH.
#pragma once
#include <string>

// The names tried, in order, for messages.
constexpr const char* DefaultViewerNames[] = {"xdg-open", "feh", "eog", "display"};

// The viewer's DOS path ("C:\USR\BIN\XDG-OPEN"), or "" when none is found.
std::string FindDefaultViewer();

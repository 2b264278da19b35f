// The status line on row 25: the viewer settings of `ConfigRecord`.
#pragma once
#include <string>

#include "shell/config.h"

// Draw the line (columns 3.. of row 25, white on blue).
void DrawStatusPanel();
// The line's text for `config` (CP437: 249 is the separating dot).
std::string StatusPanelText(const ConfigData& config);

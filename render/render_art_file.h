// One file from its name to its PNG: read, typed, loaded, drawn, written.
#pragma once
#include <string>

#include "render/render_options.h"

enum RenderExitCode {
  RenderOk = 0,
  RenderUnreadableInput = 1,
  RenderBadUsage = 2,
  RenderUnknownFormat = 3,
  RenderUnwritableOutput = 4,
};

// Renders `input` into `output`; on failure `error` says why, in words for
// the one line on standard error.
RenderExitCode RenderArtFile(const std::string& input, const std::string& output, const RenderOptions& options,
                             std::string& error);

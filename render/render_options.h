// The command line of ormu-render.
#pragma once
#include <string>
#include <vector>

struct RenderOptions {
  std::vector<std::string> Inputs;
  std::string Output;     // a file (one input) or a folder; empty: next to each input
  int Ice = -1;           // -1: as the file says; 0 blink; 1 bright backgrounds
  int Columns = 0;        // 0: as the file says
  int FontHeight = 0;     // 0: as the file says; 16 or 8
  int Dots = 0;           // 0: as the file says; 8 or 9
  int ThumbnailWidth = 0; // 0: full size
  bool Help = false;
};

// Parses argv; false with a message in `error` for a bad command line.
bool ParseRenderOptions(int argc, char** argv, RenderOptions& options, std::string& error);

extern const char* const RenderUsageText;

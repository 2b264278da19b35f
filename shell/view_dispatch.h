// Which viewer a typed file goes to: the dispatch table of the browser.
#pragma once
#include <cstdint>

enum class ViewerKind : uint8_t {
  None,           // nothing is shown
  AnsiText,       // text viewer (ASCII, ANSi, HTML, SOURCE)
  AnsiAnimation,  // text viewer without scrollback
  Rip,            // RIPscrip viewer
  Idf,            // iCE Draw viewer
  External,       // the user's external picture viewer
  Module,         // module player
  Bin,            // BIN viewer (after the width question)
};

// The viewer for a file typed as `data_type` / `file_type`.
ViewerKind ChooseViewer(uint8_t data_type, uint16_t file_type);

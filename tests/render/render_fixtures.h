// Small art files of every format the renderer reads, made here so the
// tests own them: each shows what its format adds (fonts, palettes, packed
// cells, 24-bit colours, colour codes, repeats).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace render_fixtures {

struct Fixture {
  std::string name;     // file name, its extension typing it
  std::string content;
  std::vector<std::string> args;
  std::string golden;   // tests/render/golden/<golden>.png
};

// 24 rows of ANSI: every foreground on every background, shades, blocks and
// line-drawing characters (which the 9th dot column repeats), each row
// ending in CR LF.
std::string ScreenOfColours();
// A 1Ah and a SAUCE record.
std::string SauceRecord(uint8_t data_type, uint8_t file_type, uint16_t tinfo1, uint8_t flags);
std::vector<Fixture> AllFormats();

}  // namespace render_fixtures

// The loaders of the formats the renderer reads that are not ANSI text.
// Each takes a file's bytes without its SAUCE trailer (see art_file.h) and
// fills `picture`; on a file it cannot read it returns false with a short
// reason in `error`. None reads outside `data` or writes outside the
// picture, whatever the bytes say.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/art_picture.h"

// XBin: "XBIN" 1Ah, width, height, font height, flags; then the palette,
// the font (256 or 512 glyphs) and the cells, plain or run-length packed.
bool LoadXBin(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error);
// Artworx ADF: a version byte, 64 DAC colours, an 8x16 font, 80-column cells.
bool LoadAdf(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error);
// TundraDraw: a 24-bit colour stream of characters and commands.
bool LoadTundra(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error);
// PCBoard: text with @X colour codes, @CLS@ and @POS:n@.
bool LoadPcBoard(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error);
// Avatar (level 0): text with ^V attribute and cursor codes, ^Y repeats, ^L.
bool LoadAvatar(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error);
// BIN: cells as they are, `columns` wide.
bool LoadBin(const uint8_t* data, size_t size, int columns, ArtPicture& picture, std::string& error);
// ANSI, ASCII and ANSiMation: text through the viewer's interpreter, lines
// wrapping after `line_width` (1..255) columns; `ascii_colours` loads it
// without colour, as the viewer's Ascii colour mode does.
bool LoadAnsi(const uint8_t* data, size_t size, int line_width, bool ascii_colours, ArtPicture& picture,
              std::string& error);
// IDF (iCE Draw): the viewer's decoder; the file's font and palette.
bool LoadIdf(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error);

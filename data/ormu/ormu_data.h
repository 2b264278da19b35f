// The program's stored screens and font, generated at build time from the
// editable sources in this folder (browser.art, endscreen.art, player.art,
// help.art, sauce_editor.art, glyphs.txt).
#pragma once
#include <cstddef>
#include <cstdint>

// The end screen the closing glide reveals: 23 rows of 80 cells (160 bytes
// a row, character then attribute).
extern const uint8_t EndScreen[23 * 160];
extern const size_t EndScreenSize;
// The module player's logo panel: rows 13..25 of its screen.
extern const uint8_t PlayerLogo[13 * 160];
extern const size_t PlayerLogoSize;
// The browser's background: 25 rows of 80 cells.
extern const uint8_t BrowserImage[25 * 160];
extern const size_t BrowserImageSize;
// The F1 help text: 52 rows of 80 cells.
extern const uint8_t HelpText[52 * 160];
extern const size_t HelpTextSize;
// The SAUCE editor's form, help panel and quotation: 25 rows of 80 cells.
extern const uint8_t SauceEditorScreen[25 * 160];
extern const size_t SauceEditorScreenSize;

// The glyphs the program draws itself: 17 bytes each, the character code
// followed by its 16 pixel rows.
extern const uint8_t OrmuGlyphs[];
extern const size_t OrmuGlyphsSize;

// The program's 8x16 font, 256 glyphs of 16 bytes: the usual PC shapes with
// the program's own glyphs in their places.
const uint8_t* GetOrmuFont();

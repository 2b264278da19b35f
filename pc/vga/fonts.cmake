# The ROM fonts of the video BIOS, built from Debian's console-data fonts by
# tools/fontconv (glyphs matched to code page 437 through each font's
# Unicode table):
#   8x16: default8x16.psf.gz, the CP437 VGA font of console-data.
#   8x14: the same font cropped to 14 rows (mode 10h).
#   8x8:  cp857-8x8, Cyr_a8x8 (the control-code pictures), ruscii_8x8,
#         lat1u-08 and LatArCyrHeb-08, in that order of preference; the 16
#         glyphs none of them draws (Pts, reversed not, and the Greek and
#         maths signs E0h-F0h) are drawn by us in rom_font_8x8_drawn.txt.
set(_consolefonts /usr/share/consolefonts)
set(_font_8x8_sources
  ${_consolefonts}/cp857-8x8.psf.gz ${_consolefonts}/Cyr_a8x8.psf.gz
  ${_consolefonts}/ruscii_8x8.psf.gz ${_consolefonts}/lat1u-08.psf.gz
  ${_consolefonts}/LatArCyrHeb-08.psf.gz)
set(_font_8x8_drawn ${CMAKE_CURRENT_SOURCE_DIR}/vga/rom_font_8x8_drawn.txt)

add_custom_command(
  OUTPUT ${GENERATED_DIR}/rom_font_8x16.cpp
  COMMAND fontconv --height 16 --symbol RomFont8x16 --namespace pc::vga
          --output ${GENERATED_DIR}/rom_font_8x16.cpp ${_consolefonts}/default8x16.psf.gz
  DEPENDS fontconv ${_consolefonts}/default8x16.psf.gz
  COMMENT "ROM font 8x16 from console-data")
add_custom_command(
  OUTPUT ${GENERATED_DIR}/rom_font_8x14.cpp
  COMMAND fontconv --height 14 --symbol RomFont8x14 --namespace pc::vga
          --output ${GENERATED_DIR}/rom_font_8x14.cpp ${_consolefonts}/default8x16.psf.gz
  DEPENDS fontconv ${_consolefonts}/default8x16.psf.gz
  COMMENT "ROM font 8x14 from console-data")
add_custom_command(
  OUTPUT ${GENERATED_DIR}/rom_font_8x8.cpp
  COMMAND fontconv --height 8 --symbol RomFont8x8 --namespace pc::vga
          --output ${GENERATED_DIR}/rom_font_8x8.cpp --patch ${_font_8x8_drawn} ${_font_8x8_sources}
  DEPENDS fontconv ${_font_8x8_sources} ${_font_8x8_drawn}
  COMMENT "ROM font 8x8 from console-data")
list(APPEND PC_EXTRA_SOURCES
  ${GENERATED_DIR}/rom_font_8x16.cpp ${GENERATED_DIR}/rom_font_8x14.cpp ${GENERATED_DIR}/rom_font_8x8.cpp)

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

# One ROM font of the given height, RomFont8x<height>, from the fonts given
# (in order of preference) and an optional PATCH of glyphs drawn by us.
function(add_rom_font height)
  cmake_parse_arguments(_font "" "PATCH" "" ${ARGN})
  set(_output ${GENERATED_DIR}/rom_font_8x${height}.cpp)
  set(_patch_option "")
  if(_font_PATCH)
    set(_patch_option --patch ${_font_PATCH})
  endif()
  add_custom_command(
    OUTPUT ${_output}
    COMMAND fontconv --height ${height} --symbol RomFont8x${height} --namespace pc::vga
            --output ${_output} ${_patch_option} ${_font_UNPARSED_ARGUMENTS}
    DEPENDS fontconv ${_font_UNPARSED_ARGUMENTS} ${_font_PATCH}
    COMMENT "ROM font 8x${height} from console-data")
  set(PC_EXTRA_SOURCES ${PC_EXTRA_SOURCES} ${_output} PARENT_SCOPE)
endfunction()

add_rom_font(16 ${_consolefonts}/default8x16.psf.gz)
add_rom_font(14 ${_consolefonts}/default8x16.psf.gz)
add_rom_font(8 ${_font_8x8_sources} PATCH ${_font_8x8_drawn})

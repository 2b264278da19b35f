# The loader fuzz targets, one list next to the viewer table
# (shell/viewer_table.cpp): each row of the table names here the libFuzzer
# target of its loader, or says why it has none. Adding a viewer with a
# loader adds its target here; the test viewer_fuzz_targets_cover_the_table
# fails while a row of the table is missing. ormu-render's own loaders
# follow the viewers'.
#
#   fuzz_target(<target> FOR <row name or program> SOURCE <fuzz entry .cpp>
#               [SOURCES <compiled in, globs allowed>] [EXCLUDE <files>]
#               [LIBS <libraries>] [DEFINITIONS <macros>]
#               RUNS <smoke runs> [OPTIONS <smoke options>] SEEDS <folders>)
#   no_fuzz_target(FOR <row name> WHY <reason>)
#
# Paths are relative to the source tree; a target is built into the build
# folder of its SOURCE, and its `<target>_smoke` test runs it briefly over
# its seeds (make test-fuzz).

fuzz_target(ansi_buffer_device_fuzz FOR "text viewer"
  SOURCE tests/ansi_fuzz/buffer_device_fuzz.cpp SOURCES ansi/buffer_ansi_device.cpp
  RUNS 2000 SEEDS tests/ansi_fuzz/seeds)
fuzz_target(ansi_screen_device_fuzz FOR "text viewer"
  SOURCE tests/ansi_fuzz/screen_device_fuzz.cpp SOURCES ansi/screen_ansi_device.cpp LIBS machine_fixture
  RUNS 2000 SEEDS tests/ansi_fuzz/seeds)
fuzz_target(rip_view_fuzz FOR "RIPscrip viewer"
  SOURCE tests/rip_fuzz/rip_view_fuzz.cpp
  # The scanner, command table, execution and the graphics library are
  # compiled in for coverage; pc_graph only for its generated stroked fonts.
  SOURCES rip/*.cpp pc/graph/*.cpp ansi/key_state_table.cpp EXCLUDE rip/view_rip.cpp
  LIBS pc_graph pc
  RUNS 300 OPTIONS -timeout=20 SEEDS data/demo/rip)
fuzz_target(ansi_idf_decoder_fuzz FOR "IDF viewer"
  SOURCE tests/ansi_fuzz/idf_decoder_fuzz.cpp SOURCES ansi/idf_picture.cpp
  RUNS 2000 SEEDS tests/ansi_fuzz/seeds/idf_decoder)
no_fuzz_target(FOR "external picture viewer" WHY "the file goes to another program unread")
fuzz_target(module_load_fuzz FOR "module player"
  SOURCE tests/music_fuzz/module_load_fuzz.cpp
  SOURCES music/module_check.cpp tests/pc_sound/fake_runtime.cpp pc/sound/*.cpp pc/speaker.cpp
          pc/display/sdl_library.cpp pc/display/host_library.cpp
  LIBS pc_settings PkgConfig::SDL2 PkgConfig::XMP Threads::Threads ${CMAKE_DL_LIBS}
  RUNS 500 OPTIONS -dict=${CMAKE_SOURCE_DIR}/tests/music_fuzz/modules.dict SEEDS tests/music_fuzz/seeds)
fuzz_target(ansi_bin_loader_fuzz FOR "BIN viewer"
  SOURCE tests/ansi_fuzz/bin_loader_fuzz.cpp SOURCES ansi/bin_picture.cpp
  RUNS 2000 SEEDS tests/ansi_fuzz/seeds/bin_loader)

# ormu-render's loaders, one target each from loader_fuzz.cpp: the loader
# function, whether it takes a width (first input byte), and whether it is
# the ANSI one. The loaders are compiled in for coverage; what they use of
# the viewers and the machine comes from the libraries.
foreach(_loader xbin:LoadXBin:0 adf:LoadAdf:0 tundra:LoadTundra:0 pcboard:LoadPcBoard:0
                avatar:LoadAvatar:0 bin:LoadBin:1 ansi:LoadAnsiInColour:1)
  string(REPLACE ":" ";" _loader "${_loader}")
  list(GET _loader 0 _name)
  list(GET _loader 1 _function)
  list(GET _loader 2 _width)
  string(COMPARE EQUAL ${_name} ansi _ansi)
  fuzz_target(render_${_name}_fuzz FOR ormu-render
    SOURCE tests/render_fuzz/loader_fuzz.cpp SOURCES render/load_*.cpp ansi/buffer_ansi_device.cpp
    LIBS ${ORMU_LIBRARIES}
    DEFINITIONS RENDER_FUZZ_LOADER=${_function} RENDER_FUZZ_WIDTH=${_width} RENDER_FUZZ_ANSI=${_ansi}
    RUNS 2000 SEEDS tests/render_fuzz/seeds)
endforeach()
# The PNG row compressor: any rows round-trip through it.
fuzz_target(render_row_deflate_fuzz FOR ormu-render
  SOURCE tests/render_fuzz/row_deflate_fuzz.cpp SOURCES render/row_deflate.cpp
  LIBS deflate
  RUNS 2000 SEEDS tests/render_fuzz/seeds_row_deflate)

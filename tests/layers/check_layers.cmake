# The layers, checked on the includes: every source file of pc/, common/,
# the programs and the tools may include only its own unit and the units
# its row below allows. cmake -DSOURCE_DIR=... -P check_layers.cmake
#
# A unit is a folder, or for pc/ a part of it (pc/vga/, pc/video_bios.* and
# pc/bios/, ...). Headers of constants and plain types every part may use
# (pc/vga_ports.h, pc/key_codes.h, pc/frame.h) are the unit "pc_types".
# The ring-free order of pc/ and of ormu is docs/ARCHITECTURE.md's.

set(PC_PUBLIC pc_console pc_video_bios pc_video_memory pc_keyboard pc_clock pc_ports pc_dos pc_sound
    pc_speaker pc_machine pc_types pc_graph pc_screen_picture pc_frame_png pc_host_files)
set(ALLOWED_common "")
set(ALLOWED_pc_types "")
set(ALLOWED_pc_settings "")
set(ALLOWED_pc_runtime pc_types)
set(ALLOWED_pc_vga pc_runtime pc_settings pc_types)
set(ALLOWED_pc_keyboard pc_runtime pc_types)
set(ALLOWED_pc_display pc_keyboard pc_vga pc_types common)
set(ALLOWED_pc_sound pc_runtime pc_settings pc_display pc_types common)
set(ALLOWED_pc_speaker pc_sound)
set(ALLOWED_pc_clock pc_runtime pc_ports pc_types)
set(ALLOWED_pc_video_memory pc_vga pc_types)
set(ALLOWED_pc_video_bios pc_runtime pc_vga pc_video_memory pc_speaker pc_types)
set(ALLOWED_pc_ports pc_keyboard pc_runtime pc_vga pc_types)
set(ALLOWED_pc_console pc_clock pc_keyboard pc_ports pc_runtime pc_speaker pc_vga pc_video_bios
    pc_video_memory pc_types common)
set(ALLOWED_pc_dos pc_runtime pc_settings common)
set(ALLOWED_pc_host_files "")
set(ALLOWED_pc_frame_png pc_display pc_types)
set(ALLOWED_pc_screen_picture pc_vga pc_types)
set(ALLOWED_pc_graph pc_ports pc_video_bios pc_video_memory pc_clock pc_types common)
set(ALLOWED_pc_run pc_console pc_display pc_keyboard pc_runtime pc_settings pc_vga pc_video_bios
    pc_frame_png pc_types common)
set(ALLOWED_pc_machine ${ALLOWED_pc_run} pc_run)
set(ALLOWED_pc_demo ${PC_PUBLIC})
# ormu, lowest first (the link order of CMakeLists.txt's ORMU_LAYERS).
set(ALLOWED_data ${PC_PUBLIC})
set(ALLOWED_short_string "")
set(ALLOWED_sauce_record short_string common)
set(ALLOWED_shell_base short_string data common ${PC_PUBLIC})
set(ALLOWED_textui shell_base ${ALLOWED_shell_base})
set(ALLOWED_sauce sauce_record textui ${ALLOWED_textui})
set(ALLOWED_view_request sauce_record shell_base short_string)
set(VIEWER_BASE view_request sauce ${ALLOWED_sauce})
set(ALLOWED_ansi ${VIEWER_BASE})
set(ALLOWED_music ${VIEWER_BASE})
set(ALLOWED_extview ${VIEWER_BASE})
set(ALLOWED_rip ansi ${VIEWER_BASE})
set(ALLOWED_shell rip ansi music extview ${VIEWER_BASE})
set(ALLOWED_render rip ansi sauce ${VIEWER_BASE})
# kwazapp links nothing of ormu.
set(ALLOWED_appgen data common ${PC_PUBLIC})
# Build-time tools: the shared helpers, the SAUCE record, the packed-screen
# codes they write for kwazapp.
set(ALLOWED_tools common sauce_record short_string appgen)

function(unit_of path out)
  set(unit "")
  if(path MATCHES "^pc/(vga_ports|key_codes|frame)\\.h$")
    set(unit pc_types)
  elseif(path MATCHES "^pc/(bios/|video_bios\\.)")
    set(unit pc_video_bios)
  elseif(path MATCHES "^pc/(console|keyboard|dos|sound|clock)[./]")
    string(REGEX REPLACE "^pc/([a-z]+)[./].*" "pc_\\1" unit "${path}")
  elseif(path MATCHES "^pc/([a-z_]+)/")
    string(REGEX REPLACE "^pc/([a-z_]+)/.*" "pc_\\1" unit "${path}")
  elseif(path MATCHES "^pc/([a-z_]+)\\.(h|cpp)$")
    string(REGEX REPLACE "^pc/([a-z_]+)\\..*" "pc_\\1" unit "${path}")
  elseif(path STREQUAL "shell/short_string.h")
    set(unit short_string)
  elseif(path STREQUAL "shell/view_request.h")
    set(unit view_request)
  elseif(path MATCHES "^shell/(config\\.h|config_record|config_file|screenfx|palette_themes|glide)")
    set(unit shell_base)
  elseif(path MATCHES "^sauce/(sauce\\.h|sauce_record\\.cpp)$")
    set(unit sauce_record)
  elseif(path MATCHES "^data/")
    set(unit data)
  elseif(path MATCHES "^([a-z_]+)/")
    string(REGEX REPLACE "^([a-z_]+)/.*" "\\1" unit "${path}")
  endif()
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

set(failures "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/pc/*.h ${SOURCE_DIR}/pc/*.cpp ${SOURCE_DIR}/common/*.h ${SOURCE_DIR}/common/*.cpp
     ${SOURCE_DIR}/shell/*.h ${SOURCE_DIR}/shell/*.cpp ${SOURCE_DIR}/textui/*.h ${SOURCE_DIR}/textui/*.cpp
     ${SOURCE_DIR}/sauce/*.h ${SOURCE_DIR}/sauce/*.cpp ${SOURCE_DIR}/ansi/*.h ${SOURCE_DIR}/ansi/*.cpp
     ${SOURCE_DIR}/rip/*.h ${SOURCE_DIR}/rip/*.cpp ${SOURCE_DIR}/music/*.h ${SOURCE_DIR}/music/*.cpp
     ${SOURCE_DIR}/extview/*.h ${SOURCE_DIR}/extview/*.cpp ${SOURCE_DIR}/appgen/*.h ${SOURCE_DIR}/appgen/*.cpp
     ${SOURCE_DIR}/render/*.h ${SOURCE_DIR}/render/*.cpp ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
foreach(source ${sources})
  unit_of("${source}" from)
  if(from STREQUAL "" OR NOT DEFINED ALLOWED_${from})
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT EXISTS ${SOURCE_DIR}/${header})
      continue()  # generated files, or a header next to the source
    endif()
    unit_of("${header}" to)
    if(to STREQUAL from OR to STREQUAL "")
      continue()
    endif()
    # The tools are one unit per folder below tools/.
    if(from STREQUAL "tools" AND to STREQUAL "tools")
      continue()
    endif()
    list(FIND ALLOWED_${from} ${to} found)
    if(found EQUAL -1)
      list(APPEND failures "${source} (${from}) includes ${header} (${to})")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include keeps to its layer")

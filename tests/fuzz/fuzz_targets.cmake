# Builds the loader fuzz targets listed in shell/viewer_fuzz_targets.cmake
# (ORMU_FUZZ=ON, clang) and `fuzz_targets`, the target that builds them all.
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DORMU_FUZZ=ON
#   build-fuzz/tests/ansi_fuzz/ansi_buffer_device_fuzz -max_total_time=180 \
#     build-fuzz/tests/ansi_fuzz/corpus_ansi_buffer_device_fuzz tests/ansi_fuzz/seeds
# With -DORMU_SANITIZE=ON the libraries they link are instrumented too.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "ORMU_FUZZ needs clang; the fuzz targets are not built")
  return()
endif()

set(ORMU_FUZZ_TARGETS "")

function(fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 FT "" "FOR;SOURCE;RUNS" "SOURCES;EXCLUDE;LIBS;DEFINITIONS;OPTIONS;SEEDS")
  set(sources ${CMAKE_SOURCE_DIR}/${FT_SOURCE})
  foreach(pattern ${FT_SOURCES})
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    if(NOT matched)
      message(FATAL_ERROR "fuzz target ${name}: no source matches ${pattern}")
    endif()
    list(APPEND sources ${matched})
  endforeach()
  foreach(excluded ${FT_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  cmake_path(GET FT_SOURCE PARENT_PATH folder)
  set(output ${CMAKE_BINARY_DIR}/${folder})
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${output})
  target_link_libraries(${name} PRIVATE ${FT_LIBS})
  target_compile_definitions(${name} PRIVATE ${FT_DEFINITIONS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  # New inputs go to the first corpus folder, in the build tree; the seeds
  # in the source tree are only read.
  set(corpus ${output}/corpus_${name})
  file(MAKE_DIRECTORY ${corpus})
  set(seeds "")
  foreach(seed ${FT_SEEDS})
    list(APPEND seeds ${CMAKE_SOURCE_DIR}/${seed})
  endforeach()
  add_test(NAME ${name}_smoke COMMAND ${name} -runs=${FT_RUNS} -seed=1 ${FT_OPTIONS} ${corpus} ${seeds}
           WORKING_DIRECTORY ${output})
  set(ORMU_FUZZ_TARGETS ${ORMU_FUZZ_TARGETS} ${name} PARENT_SCOPE)
endfunction()

function(no_fuzz_target)
endfunction()

include(${CMAKE_SOURCE_DIR}/shell/viewer_fuzz_targets.cmake)
add_custom_target(fuzz_targets DEPENDS ${ORMU_FUZZ_TARGETS})

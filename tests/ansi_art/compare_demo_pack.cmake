# Runs the art tool into OUTPUT and compares every file with SOURCE.
# HINT (optional): the command that regenerates SOURCE.
if(NOT HINT)
  set(HINT "build/tools/ansi_art/ansi_art data/demo/ansi")
endif()
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${TOOL} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${result}")
endif()
file(GLOB generated RELATIVE ${OUTPUT} ${OUTPUT}/*)
foreach(name ${generated})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${SOURCE}/${name}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${SOURCE}/${name} differs from the art tool's output: run ${HINT}")
  endif()
endforeach()

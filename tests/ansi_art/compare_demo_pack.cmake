# Runs the art tool into OUTPUT and compares every file with SOURCE.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${TOOL} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ansi_art failed: ${result}")
endif()
file(GLOB generated RELATIVE ${OUTPUT} ${OUTPUT}/*)
foreach(name ${generated})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${SOURCE}/${name}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "data/demo/ansi/${name} differs from the art tool's output: run "
                        "build/tools/ansi_art/ansi_art data/demo/ansi")
  endif()
endforeach()

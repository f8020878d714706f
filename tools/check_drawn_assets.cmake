# cmake -DTOOL=draw_assets -DOUT=folder -DEXPECTED=ui/assets -P check_drawn_assets.cmake
# Draws the assets into an empty OUT and compares each file with its committed copy in EXPECTED.
# A folder it cannot write into makes it fail and say so.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

execute_process(COMMAND "${TOOL}" "${OUT}/missing" RESULT_VARIABLE status ERROR_VARIABLE message)
if(status EQUAL 0)
  message(FATAL_ERROR "draw_assets succeeded writing into a folder that does not exist")
endif()
if(NOT message MATCHES "cannot write into")
  message(FATAL_ERROR "draw_assets did not say why it failed: ${message}")
endif()

execute_process(COMMAND "${TOOL}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "draw_assets failed with ${status}")
endif()
foreach(name hintergrund.bmp druckfeder.ico)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${EXPECTED}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${OUT}/${name} differs from ${EXPECTED}/${name}")
  endif()
endforeach()

# Takes a screenshot of 0.5 game seconds with a script that waits 2 s and checks that the frame
# was taken once the wait was over, and that the end of the run saved as leaving the game does.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/save)
file(WRITE ${WORK_DIR}/script.txt "wait 2\n")
execute_process(
  COMMAND ${FORGEBOUND} --screenshot ${WORK_DIR}/shot.png --seconds 0.5 --script ${WORK_DIR}/script.txt
          --size 270x480 --save-dir ${WORK_DIR}/save
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "forgebound exited with ${result}; see ${WORK_DIR}/save/forgebound.log")
endif()
# A wait ends on the first frame at or past its time.
if(NOT output MATCHES "wrote .*shot.png \\(270x480, 2(\\.0[0-9]*)? game seconds\\)")
  message(FATAL_ERROR "expected a frame of about 2 game seconds, got: ${output}")
endif()
if(NOT EXISTS ${WORK_DIR}/save/SaveData.sgf)
  message(FATAL_ERROR "the end of the screenshot run saved nothing: no SaveData.sgf")
endif()
file(READ ${WORK_DIR}/save/SaveData.sgf values)
string(JSON left ERROR_VARIABLE error GET "${values}" LeaveGameFlag)
if(error OR NOT left)
  message(FATAL_ERROR "the end of the screenshot run did not write LeaveGameFlag: ${values}")
endif()

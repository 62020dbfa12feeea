# Takes a screenshot after 40 game seconds of the automatic player from a new game and checks that
# it played: past the story and the character choice, monsters killed and items merged.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/save)
execute_process(
  COMMAND ${FORGEBOUND} --screenshot ${WORK_DIR}/shot.png --seconds 40 --autoplay --size 270x480
          --save-dir ${WORK_DIR}/save
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "forgebound exited with ${result}; see ${WORK_DIR}/save/forgebound.log")
endif()
file(READ ${WORK_DIR}/save/SaveData.sgf values)
foreach(key RudarOduvKillMonstersNum2019 RudarOduvDailyQuestMerge2019)
  string(JSON count ERROR_VARIABLE error GET "${values}" ${key})
  if(error OR NOT count GREATER 0)
    message(FATAL_ERROR "the automatic player did not play in the screenshot run: ${key} is '${count}'")
  endif()
endforeach()

# Plays 150 game seconds, past the periodic save at 120 s, and checks that the end of the run saved
# like leaving the game does: the main save file holds the state the summary shows at the end, and
# the single values hold the last kill count and the leave flag.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/save)
execute_process(
  COMMAND ${FORGEBOUND} --headless --autoplay --seconds 150 --seed 7 --language English --data-dir ${DATA_DIR}
          --save-dir ${WORK_DIR}/save --summary ${WORK_DIR}/summary.json
  RESULT_VARIABLE result ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "forgebound exited with ${result}; see ${WORK_DIR}/save/forgebound.log")
endif()
file(READ ${WORK_DIR}/summary.json summary)
file(READ ${WORK_DIR}/save/zuvuZevorGameDataFile201811.sgf game)
file(READ ${WORK_DIR}/save/SaveData.sgf values)

# The value at the summary's path must be the one at the save file's path.
function(expect_saved shown_path saved_path)
  string(JSON shown ERROR_VARIABLE error GET "${summary}" ${shown_path})
  string(JSON saved ERROR_VARIABLE saved_error GET "${game}" ${saved_path})
  string(REPLACE ";" "." shown_name "${shown_path}")
  if(error OR saved_error)
    message(FATAL_ERROR "summary ${shown_name} or its saved value is missing: ${error} ${saved_error}")
  endif()
  if(NOT "${shown}" STREQUAL "${saved}")
    message(FATAL_ERROR "summary ${shown_name} is '${shown}' but the save holds '${saved}'")
  endif()
endfunction()

set(status "zuvuZevorGameData201811;gameData")
set(hero "${status};heroGameAttri")
expect_saved("game;gold" "${hero};moneyNum")
expect_saved("game;gems" "${hero};diamondNum")
expect_saved("game;level" "${status};gameLevel")
expect_saved("game;scene" "${status};gameSceneIndex")
foreach(kind weapon armor helmet)
  expect_saved("game;worn;${kind};ID" "${hero};heroEquipment;${kind}CurrUse;ID")
endforeach()

string(JSON kills GET "${summary}" game kills)
string(JSON savedKills ERROR_VARIABLE error GET "${values}" RudarOduvKillMonstersNum2019)
if(error OR NOT kills EQUAL savedKills)
  message(FATAL_ERROR "summary game.kills is ${kills} but the save holds '${savedKills}'")
endif()
string(JSON left ERROR_VARIABLE error GET "${values}" LeaveGameFlag)
if(error OR NOT left)
  message(FATAL_ERROR "the end of the run did not write LeaveGameFlag: ${values}")
endif()

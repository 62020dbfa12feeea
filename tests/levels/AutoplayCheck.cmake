# Plays ten game minutes from a new game with the automatic player and checks that it got
# through the first run, merged, bought and sold on the boards, fought its way up some levels and
# printed its progress line; then plays them again with the same seed and checks that the game
# ends in the same state (runs are deterministic).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/save ${WORK_DIR}/again)
# Both runs start on the same date and hour: the calendar moves with game time, so a run begun
# just before midnight would renew its daily quests where the other does not.
file(WRITE ${WORK_DIR}/date.txt "date 2030-01-01T12:00:00\n")
execute_process(
  COMMAND ${FORGEBOUND} --headless --autoplay --seconds 600 --seed 7 --language English --data-dir ${DATA_DIR}
          --script ${WORK_DIR}/date.txt --save-dir ${WORK_DIR}/save --summary ${WORK_DIR}/summary.json
  RESULT_VARIABLE result ERROR_VARIABLE progress)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "forgebound exited with ${result}; see ${WORK_DIR}/save/forgebound.log")
endif()
if(NOT progress MATCHES "\\[ 10 min\\] scene 0 level [0-9]+-[0-9]+ kills [0-9]+ gold [0-9]+ gems [0-9]+ worn [0-9]+/[0-9]+/[0-9]+")
  message(FATAL_ERROR "no progress line for the tenth minute in:\n${progress}")
endif()
file(READ ${WORK_DIR}/summary.json summary)
string(JSON drags GET "${summary}" autoplay drags)
string(JSON weapon GET "${summary}" game worn weapon ID)
if(drags LESS 1 OR weapon LESS 1)
  message(FATAL_ERROR "the automatic player did not merge: drags ${drags}, worn weapon ID ${weapon}")
endif()
foreach(key level kills gold)
  string(JSON value ERROR_VARIABLE error GET "${summary}" game ${key})
  if(error OR "${value}" STREQUAL "null")
    message(FATAL_ERROR "summary game.${key} missing: ${error}")
  endif()
endforeach()
# A board that fills up with items that cannot merge is cleared in the trash.
string(JSON sold ERROR_VARIABLE error GET "${summary}" game sold)
if(error OR sold LESS 1)
  message(FATAL_ERROR "the automatic player sold nothing in ten minutes: ${error}")
endif()
string(JSON boxes ERROR_VARIABLE error GET "${summary}" game boxes bossWaiting)
if(error)
  message(FATAL_ERROR "summary game.boxes missing: ${error}")
endif()
# Every coin that came in counts, spent or not: after buying items the purse holds less than that.
# A run shorter than an hour earned all of it in its last hour.
string(JSON earned GET "${summary}" autoplay goldEarned)
string(JSON lastHour GET "${summary}" autoplay goldEarnedLastHour)
string(JSON gold GET "${summary}" game gold)
if(NOT earned GREATER gold OR NOT lastHour EQUAL earned)
  message(FATAL_ERROR "gold earned ${earned} (last hour ${lastHour}) against ${gold} on hand")
endif()
# Every change of the purse went through the wallet: the purse is its start plus what the ledger
# says came in, less what went out.
string(JSON balanced ERROR_VARIABLE error GET "${summary}" game wallet balanced)
if(error OR NOT balanced)
  message(FATAL_ERROR "the purse does not add up to the wallet's ledger: ${error} balanced ${balanced}")
endif()
string(JSON kills GET "${summary}" game kills)
string(JSON level GET "${summary}" game level)
if(kills LESS 10 OR level LESS 2)
  message(FATAL_ERROR "the hero hardly fought in ten minutes: kills ${kills}, level ${level}")
endif()

execute_process(
  COMMAND ${FORGEBOUND} --headless --autoplay --seconds 600 --seed 7 --language English --data-dir ${DATA_DIR}
          --script ${WORK_DIR}/date.txt --save-dir ${WORK_DIR}/again --summary ${WORK_DIR}/again.json
  RESULT_VARIABLE result ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the second run exited with ${result}; see ${WORK_DIR}/again/forgebound.log")
endif()
file(READ ${WORK_DIR}/again.json again)
string(JSON first GET "${summary}" game)
string(JSON second GET "${again}" game)
string(JSON same EQUAL "${first}" "${second}")
if(NOT same)
  message(FATAL_ERROR "two runs with the same seed ended differently:\n${first}\n${second}")
endif()

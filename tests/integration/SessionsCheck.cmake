# Plays forty game minutes in a phone user's sessions twice with one seed, and the same minutes
# unbroken. Both sessions runs must break no invariant (exit 0: each purse adds up to its ledger, no
# window that must be answered is covered, every session loads the game its predecessor last saved,
# offline gold is offered once and pays the seconds since that save, no more than once).
#  - "short": switches, kills and short absences. Surprises, videos (the offline gold's aside) and
#    kills per played minute keep the unbroken run's pace within a small share, and the gold within
#    a factor: one surprise can pay 700 monsters' worth, and each restart starts its level over from
#    the first monster (the save keeps the level, not the sub-level), so gold is the noisiest pace.
#  - "days": gaps of up to half an hour and a night. Surprises and videos keep their pace, kills a
#    wider one; gold is only printed: the night's offline gold (a monster's worth every 5 s away, tripled by its
#    video) buys upgrades that lift every later reward, so it cannot keep a played minute's pace.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/short ${WORK_DIR}/days ${WORK_DIR}/unbroken)
file(WRITE ${WORK_DIR}/date.txt "date 2030-01-01T08:00:00\n")
set(seconds 2400)
set(common --headless --autoplay --seconds ${seconds} --seed 1 --language English --data-dir ${DATA_DIR}
    --script ${WORK_DIR}/date.txt)
set(short_pattern "sessions=3,play=300-600,switches=3,switch=5-120,killed=0.3,gap=30-120,night=600")
set(days_pattern "sessions=3,play=300-600,switches=3,switch=5-120,killed=0.3,gap=600-1800,night=30000")

foreach(run short days)
  execute_process(
    COMMAND ${FORGEBOUND} ${common} --sessions "${${run}_pattern}" --save-dir ${WORK_DIR}/${run}
            --summary ${WORK_DIR}/${run}.json
    RESULT_VARIABLE result ERROR_VARIABLE log)
  file(READ ${WORK_DIR}/${run}.json ${run})
  if(NOT result EQUAL 0)
    string(JSON problems ERROR_VARIABLE error GET "${${run}}" sessions problems)
    message(FATAL_ERROR "the ${run} sessions run exited with ${result}: ${problems}\n${log}")
  endif()
endforeach()
execute_process(
  COMMAND ${FORGEBOUND} ${common} --save-dir ${WORK_DIR}/unbroken --summary ${WORK_DIR}/unbroken.json
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the unbroken run exited with ${result}")
endif()
file(READ ${WORK_DIR}/unbroken.json unbroken)

string(JSON count GET "${days}" sessions count)
string(JSON switches GET "${days}" sessions switches)
string(JSON kills GET "${days}" sessions kills)
string(JSON away GET "${days}" sessions awaySeconds)
if(count LESS 4 OR switches LESS 1 OR kills LESS 1 OR away LESS 30000)
  message(FATAL_ERROR "the pattern did not play out: ${count} sessions, ${switches} switches, ${kills} killed, ${away} s away")
endif()

# The unbroken run's gold earned by playing: the ledger's gold less a new game's first purse.
string(JSON reasons LENGTH "${unbroken}" game wallet earned gold)
set(unbroken_gold 0)
math(EXPR last "${reasons} - 1")
foreach(i RANGE ${last})
  string(JSON reason MEMBER "${unbroken}" game wallet earned gold ${i})
  if(NOT reason MATCHES "^(newGame|offlineGold|restore)$")
    string(JSON value GET "${unbroken}" game wallet earned gold ${reason})
    string(REGEX REPLACE "\\..*" "" value "${value}")
    math(EXPR unbroken_gold "${unbroken_gold} + ${value}")
  endif()
endforeach()
string(JSON unbroken_surprises GET "${unbroken}" game surprises shown)
string(JSON unbroken_videos GET "${unbroken}" game ads videosRewarded)
string(JSON unbroken_kills GET "${unbroken}" game kills)

# Paces per played minute in thousandths (CMake counts in whole numbers). A share of the unbroken
# pace and two events of the forty minutes are allowed.
function(check_pace run name sessions_value unbroken_value share)
  string(JSON played GET "${${run}}" sessions playedSeconds)
  string(REGEX REPLACE "\\..*" "" played "${played}")
  math(EXPR a "${sessions_value} * 60000 / ${played}")
  math(EXPR b "${unbroken_value} * 60000 / ${seconds}")
  math(EXPR diff "${a} - ${b}")
  if(diff LESS 0)
    math(EXPR diff "-${diff}")
  endif()
  math(EXPR limit "(${b} * ${share}) / 100 + 2 * 60000 / ${seconds}")
  if(diff GREATER limit)
    message(FATAL_ERROR "${run}: ${name} per minute: ${a}/1000 in sessions against ${b}/1000 unbroken (more than ${share}% apart)")
  endif()
  message(STATUS "${run}: ${name} per minute: ${a}/1000 in sessions, ${b}/1000 unbroken")
endfunction()

# Kills get a wider share after nights: the upgrades the offline gold bought fight faster.
set(short_kill_share 15)
set(days_kill_share 30)
foreach(run short days)
  string(JSON s GET "${${run}}" sessions totals surprises)
  check_pace(${run} surprises ${s} ${unbroken_surprises} 25)
  string(JSON s GET "${${run}}" sessions totals videos)
  check_pace(${run} videos ${s} ${unbroken_videos} 25)
  string(JSON s GET "${${run}}" sessions totals kills)
  check_pace(${run} kills ${s} ${unbroken_kills} ${${run}_kill_share})
endforeach()

# Gold per played minute, offline gold aside.
foreach(run short days)
  string(JSON played GET "${${run}}" sessions playedSeconds)
  string(JSON gold GET "${${run}}" sessions totals gold)
  string(JSON offline GET "${${run}}" sessions offlineGoldCollected)
  foreach(v played gold offline)
    string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
  endforeach()
  math(EXPR a "${gold} * 60 / ${played}")
  math(EXPR b "${unbroken_gold} * 60 / ${seconds}")
  math(EXPR o "${offline} * 60 / ${played}")
  message(STATUS "${run}: gold per minute: ${a} in sessions (and ${o} of offline gold), ${b} unbroken")
endforeach()
math(EXPR low "${b} / 4")
math(EXPR high "${b} * 4")
string(JSON gold GET "${short}" sessions perMinute gold)
string(REGEX REPLACE "\\..*" "" gold "${gold}")
if(gold LESS low OR gold GREATER high)
  message(FATAL_ERROR "short: gold per minute ${gold} in sessions against ${b} unbroken (more than 4 times apart)")
endif()

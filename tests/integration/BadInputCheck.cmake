# Bad input from outside (command-line values, a damaged game scene, a closed standard output)
# ends the run with a message and a non-zero exit code, never a hang, a crash or a silent 0.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/save)

# Runs forgebound with the arguments and expects `code` and `message` in its standard error.
function(expect_refused code message)
  execute_process(COMMAND ${FORGEBOUND} ${ARGN} --save-dir ${WORK_DIR}/save
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error TIMEOUT 60)
  if(NOT "${result}" STREQUAL "${code}")
    message(FATAL_ERROR "forgebound ${ARGN} exited with '${result}', expected ${code}: ${error}")
  endif()
  string(FIND "${error}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "forgebound ${ARGN} did not say '${message}': ${error}")
  endif()
endfunction()

set(headless --headless --data-dir ${DATA_DIR} --language English)
expect_refused(2 "seconds from 0" ${headless} --seconds nan)
expect_refused(2 "seconds from 0" ${headless} --seconds inf)
expect_refused(2 "seconds from 0" ${headless} --seconds 1e300)
expect_refused(2 "whole number from 0" ${headless} --seed -1)
expect_refused(2 "whole number from 0" ${headless} --seed 18446744073709551616)
expect_refused(2 "sides from 1 to 8192" ${headless} --size 99999999999x1)

file(WRITE ${WORK_DIR}/bad.txt "wait inf\r\n")
expect_refused(2 "'inf' is not a number of seconds" ${headless} --script ${WORK_DIR}/bad.txt)

# A copy of the data whose game scene is damaged: the start says so and fails.
file(COPY ${DATA_DIR}/ DESTINATION ${WORK_DIR}/data)
file(WRITE ${WORK_DIR}/data/scenes/mergeScene.json "{\"objects\": [")
expect_refused(1 "mergeScene.json" --headless --data-dir ${WORK_DIR}/data --language English --seconds 5)

# A file the game reads once it runs is missing: the start stops, naming it and what to do.
file(REMOVE_RECURSE ${WORK_DIR}/data)
file(COPY ${DATA_DIR}/ DESTINATION ${WORK_DIR}/data)
file(REMOVE ${WORK_DIR}/data/rig/hero.json)
expect_refused(1 "rig/hero.json: cannot read the file: the file does not exist\nFix or restore the data file named above"
               --headless --data-dir ${WORK_DIR}/data --language English --seconds 5)
# The optional service settings replaced by a directory: the game plays on its defaults and says
# which file it could not read.
file(REMOVE ${WORK_DIR}/data/services.json)
file(MAKE_DIRECTORY ${WORK_DIR}/data/services.json)
file(COPY ${DATA_DIR}/rig/hero.json DESTINATION ${WORK_DIR}/data/rig)
expect_refused(0 "services.json: it is a directory, not a file; the service settings keep their defaults"
               --headless --data-dir ${WORK_DIR}/data --language English --seconds 5)

# With standard output closed the summary is lost: that is an error.
execute_process(COMMAND sh -c "\"$0\" --headless --seconds 1 --data-dir \"$1\" --save-dir \"$2\" >&-"
                        ${FORGEBOUND} ${DATA_DIR} ${WORK_DIR}/save
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error TIMEOUT 60)
if(result EQUAL 0)
  message(FATAL_ERROR "a run whose summary could not be written exited with 0")
endif()

# --check-data refuses what the game would refuse, naming the file.
foreach(damage "localization/en.json|{\"engine.ok\": 0.635e43959236145}" "rig/hero.json|{\"sprites\": ["
        "tables/not-a-file.json|")
  string(REPLACE "|" ";" parts "${damage}")
  list(GET parts 0 file)
  file(REMOVE_RECURSE ${WORK_DIR}/data)
  file(COPY ${DATA_DIR}/ DESTINATION ${WORK_DIR}/data)
  if(file MATCHES "not-a-file")
    file(MAKE_DIRECTORY ${WORK_DIR}/data/${file})
  else()
    list(GET parts 1 text)
    file(WRITE ${WORK_DIR}/data/${file} "${text}")
  endif()
  execute_process(COMMAND ${FORGEBOUND} --check-data --data-dir ${WORK_DIR}/data
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error TIMEOUT 120)
  string(FIND "${output}" "${file}" named)
  if(result EQUAL 0 OR named EQUAL -1)
    message(FATAL_ERROR "--check-data with a damaged ${file} exited with '${result}': ${output} ${error}")
  endif()
endforeach()

# A window whose game scene cannot load says so and exits non-zero instead of a frozen loading bar.
file(REMOVE_RECURSE ${WORK_DIR}/data)
file(COPY ${DATA_DIR}/ DESTINATION ${WORK_DIR}/data)
file(CREATE_LINK ${DATA_DIR}/../node_modules ${WORK_DIR}/node_modules SYMBOLIC)
file(WRITE ${WORK_DIR}/data/scenes/mergeScene.json "{\"objects\": [{\"name\": \"x\", \"components\": [{\"type\": \"Nope\"}]}]}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0
                        ${FORGEBOUND} --data-dir ${WORK_DIR}/data --save-dir ${WORK_DIR}/save-window
                        --screenshot ${WORK_DIR}/broken.png --seconds 3
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error TIMEOUT 120)
string(FIND "${error}" "this build has no window" noWindow)
string(FIND "${error}" "the game cannot start" said)
if(noWindow EQUAL -1 AND (result EQUAL 0 OR said EQUAL -1))
  message(FATAL_ERROR "a window with a broken game scene exited with '${result}': ${output} ${error}")
endif()
file(REMOVE ${WORK_DIR}/node_modules)

# A deleted animator controller, which the scene only reads when it first plays it.
file(REMOVE_RECURSE ${WORK_DIR}/data)
file(COPY ${DATA_DIR}/ DESTINATION ${WORK_DIR}/data)
file(REMOVE ${WORK_DIR}/data/animators/pet.json)
execute_process(COMMAND ${FORGEBOUND} --check-data --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error TIMEOUT 120)
string(FIND "${output}" "animators/pet.json is missing" named)
if(result EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "--check-data without animators/pet.json exited with '${result}': ${output} ${error}")
endif()

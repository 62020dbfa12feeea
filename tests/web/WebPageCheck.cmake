# Builds the web version as a new developer would, from the files a clone of this tree holds (the
# tracked files and new ones not ignored: no build folder, no node_modules), with
# scripts/build-web.sh into WORK_DIR/clone/build/web, then plays it in headless Chromium; the
# screenshot is WORK_DIR/web-page.png.
set(clone ${WORK_DIR}/clone)
file(REMOVE_RECURSE ${clone})
file(MAKE_DIRECTORY ${clone})
execute_process(
  COMMAND bash -c "git ls-files -z --cached --others --exclude-standard | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -C '${clone}' -xf -"
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS ${clone}/scripts/build-web.sh)
  message(FATAL_ERROR "the tree could not be copied into ${clone} (${result})")
endif()
execute_process(
  COMMAND ${clone}/scripts/build-web.sh
  WORKING_DIRECTORY ${clone}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the web build from a fresh clone failed (${result})")
endif()
find_program(NODE node REQUIRED)
execute_process(
  COMMAND ${NODE} ${clone}/tests/web/webPageTest.mjs ${clone}/build/web/site ${WORK_DIR}/web-page.png
  WORKING_DIRECTORY ${clone}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the web page failed in Chromium (${result})")
endif()

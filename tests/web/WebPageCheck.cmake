# Builds the web version into WORK_DIR/build with scripts/build-web.sh and plays it in headless
# Chromium; the screenshot is WORK_DIR/web-page.png.
execute_process(
  COMMAND ${SOURCE_DIR}/scripts/build-web.sh ${WORK_DIR}/build
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the web build failed (${result})")
endif()
find_program(NODE node REQUIRED)
execute_process(
  COMMAND ${NODE} ${SOURCE_DIR}/tests/web/webPageTest.mjs ${WORK_DIR}/build/site ${WORK_DIR}/web-page.png
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the web page failed in Chromium (${result})")
endif()

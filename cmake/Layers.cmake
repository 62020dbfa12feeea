# Runs cmake/CheckLayers.cmake on this tree when configuring and again in every build whose
# sources changed, so a wrong #include fails the configure or the build with its file and line.

option(FB_LAYER_CHECK "Fail the configure and the build on an #include that breaks the layers" ON)

function(fb_add_layer_check)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckLayers.cmake)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${script}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The #includes listed above break the layers.")
  endif()

  # The script's table says which sources it reads; CONFIGURE_DEPENDS watches for new ones.
  include(${script})
  list(TRANSFORM layer_globs PREPEND ${PROJECT_SOURCE_DIR}/)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${layer_globs})
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P ${script}
    DEPENDS ${script} ${sources}
    COMMENT "Checking that #includes respect the layers"
    VERBATIM)
  add_custom_target(fb_layer_check ALL DEPENDS ${stamp})
endfunction()

if(FB_LAYER_CHECK)
  fb_add_layer_check()
endif()

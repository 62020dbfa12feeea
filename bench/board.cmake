target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MergeBench.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/MergeBench.cpp PROPERTIES
  COMPILE_DEFINITIONS "FB_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")

# Drawing a full game screen with the SDL renderer; only where the SDL front end is built.
if(TARGET fb_sdl)
  target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DrawBench.cpp)
  target_link_libraries(fb_bench PRIVATE fb_sdl)
  target_compile_definitions(fb_bench PRIVATE FB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# Drawing a full game screen with the SDL renderer; only where the SDL front end is built.
if(TARGET fb_sdl)
  target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DrawBench.cpp)
  target_link_libraries(fb_bench PRIVATE fb_sdl)
  target_compile_definitions(fb_bench PRIVATE FB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# The floor program: a window that only clears and presents, measured beside the game.
if(TARGET fb_sdl)
  add_executable(fb_floor FloorProgram.cpp)
  target_link_libraries(fb_floor PRIVATE fb_sdl) # for its SDL2 only
  if(FB_TESTS)
    add_test(NAME smoke.floor COMMAND fb_floor 0)
    set_tests_properties(smoke.floor PROPERTIES LABELS smoke TIMEOUT 60 ${FB_SMOKE_ENV})
  endif()
endif()

# Drawing a full game screen and a battle's frame with the SDL renderer; only where the SDL front end is built.
if(TARGET fb_sdl)
  target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DrawBench.cpp ${CMAKE_CURRENT_LIST_DIR}/BattleDrawBench.cpp)
  target_link_libraries(fb_bench PRIVATE fb_sdl)
  target_compile_definitions(fb_bench PRIVATE FB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# The floor program: a window that only clears and presents, measured beside the game, and its
# drawings that price a frame's least cost.
if(TARGET fb_sdl)
  add_executable(fb_floor FloorProgram.cpp)
  target_link_libraries(fb_floor PRIVATE fb_sdl) # for SDL2 and the frame pacer
  if(FB_TESTS)
    foreach(drawing clear quads:2 retained game:2048x2048:300:1.7)
      string(REGEX REPLACE "[:.]" "_" name ${drawing})
      add_test(NAME smoke.floor.${name} COMMAND fb_floor 0 540x960 ${drawing})
      set_tests_properties(smoke.floor.${name} PROPERTIES LABELS smoke TIMEOUT 60 ${FB_SMOKE_ENV})
    endforeach()
  endif()
endif()

target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BattleBench.cpp)
target_compile_definitions(fb_bench PRIVATE FB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

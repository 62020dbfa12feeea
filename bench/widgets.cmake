# Building the draw list and hit testing a game-like screen.
target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DrawListBench.cpp)

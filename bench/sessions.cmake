target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SessionsBench.cpp)

target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SaveBench.cpp)
target_sources(fb_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ServicesBench.cpp)
target_link_libraries(fb_bench PRIVATE fb_redis)

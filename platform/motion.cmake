target_sources(fb_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MotionComponents.cpp ${CMAKE_CURRENT_LIST_DIR}/StubsMotion.cpp)

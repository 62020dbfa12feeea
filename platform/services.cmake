target_sources(fb_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AudioComponents.cpp ${CMAKE_CURRENT_LIST_DIR}/ServicesStub.cpp)

target_sources(fb_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WidgetComponents.cpp ${CMAKE_CURRENT_LIST_DIR}/StubsUi.cpp)

# The demo scene's components, for the engines of the widget tests (and of the SDL tests, which
# share their fixture).
add_library(fb_demo STATIC
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoDraggable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoSlot.cpp
)
target_include_directories(fb_demo PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(fb_demo PUBLIC fb_platform)

fb_add_test_program(fb_widgets_tests
  ${CMAKE_CURRENT_LIST_DIR}/EventSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawListTest.cpp
)
target_link_libraries(fb_widgets_tests PRIVATE fb_demo)

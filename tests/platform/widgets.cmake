fb_add_test_program(fb_widgets_tests
  ${CMAKE_CURRENT_LIST_DIR}/EventSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawListTest.cpp
)

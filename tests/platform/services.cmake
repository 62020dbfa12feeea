fb_add_test_program(fb_services_tests
  ${CMAKE_CURRENT_LIST_DIR}/SaveFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp
)

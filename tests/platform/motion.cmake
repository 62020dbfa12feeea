fb_add_test_program(fb_motion_tests
  ${CMAKE_CURRENT_LIST_DIR}/TweensTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenAnimationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolTest.cpp
)

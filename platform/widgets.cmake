# UI widgets, world sprites and camera, pointer events, layout and the draw list.
target_sources(fb_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawListBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MethodBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldText.cpp
)

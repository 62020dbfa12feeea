# The character rig: sprite collections, rigged characters, firearms, projectiles, sprite effects.
target_sources(fb_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CharacterRig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigFirearm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigProjectile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigSpriteCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigSpriteEffects.cpp
)

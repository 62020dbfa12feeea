# Save files, localization, audio sources and the platform SDKs with their local implementations.
target_sources(fb_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalCloudStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalGameServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Services.cpp
)

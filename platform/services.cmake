# Save files, the device's settings, localization, audio sources and the platform SDKs' interfaces (their implementations
# are in backends/services). Save commits run on a writer thread.
target_sources(fb_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(fb_platform PUBLIC Threads::Threads)

# Save files, localization, audio sources and the platform SDKs with their local implementations.
target_sources(fb_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalCloudStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalGameServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedisSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Services.cpp
)
# The Redis backend of the cloud store and the game services (Debian: libhiredis-dev). The browser
# build has no sockets to a Redis server, so it keeps the local stores only.
find_package(Threads REQUIRED)
target_link_libraries(fb_platform PUBLIC Threads::Threads)
if(NOT EMSCRIPTEN)
  target_sources(fb_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RedisClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RedisCloudStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RedisGameServices.cpp
  )
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
  target_link_libraries(fb_platform PUBLIC PkgConfig::HIREDIS)
  target_compile_definitions(fb_platform PRIVATE FB_HAVE_REDIS)
endif()

# Settings of the web build, a configure of its own with Emscripten's toolchain (emcmake) into
# build/web: only the game's libraries and the page of backends/web are built, no window, tests or
# benchmarks. Included by the top-level CMakeLists.txt when EMSCRIPTEN is set.

set(FB_SDL OFF)
set(FB_TESTS OFF)
set(FB_BENCH OFF)

# Exceptions in WebAssembly's own instructions: JavaScript-based exceptions route every call that may
# unwind through a JavaScript trampoline (invoke_*), which costs the game's frames and its start.
# Emscripten builds its libraries' wasm-exception variant into its cache at the first build.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its libc++ lacks the floating-point to_chars and from_chars; this header adds them.
add_compile_options(-include ${PROJECT_SOURCE_DIR}/backends/web/compat/FloatCharconv.h)

# nlohmann-json is header-only: the page uses the system's copy through a folder that holds only a
# link to it, since adding /usr/include itself would mix the host's C library into the build.
find_path(FB_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(fb_json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${fb_json_include})
file(CREATE_LINK ${FB_NLOHMANN_DIR}/nlohmann ${fb_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${fb_json_include})

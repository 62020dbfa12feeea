# Installs the build into a temporary prefix, moves the prefix elsewhere, and runs the installed
# program from an unrelated working directory with a temporary home: it finds its data and icon
# set beside itself, saves into the XDG data directory, and says where it looked and what to set
# once its data is gone (no fallback to the source tree or the working directory).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere ${WORK_DIR}/home ${WORK_DIR}/xdg)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} --prefix ${WORK_DIR}/staged
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}): ${error}")
endif()
file(RENAME ${WORK_DIR}/staged ${WORK_DIR}/prefix)
set(share ${WORK_DIR}/prefix/share/forgebound)

# Runs the installed program with `env` (cmake -E env arguments) and arguments; sets result, out, err.
macro(run_installed env)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=FORGEBOUND_DATA HOME=${WORK_DIR}/home XDG_DATA_HOME=${WORK_DIR}/xdg ${env}
            ${WORK_DIR}/prefix/bin/forgebound ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR}/elsewhere
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()

run_installed("" --check-data)
if(NOT result EQUAL 0 OR NOT out MATCHES "no problems")
  message(FATAL_ERROR "installed --check-data exited with ${result}:\n${out}${err}")
endif()

run_installed("" --headless --seconds 5 --language English --script ${share}/data/scripts/new-game.txt
              --summary ${WORK_DIR}/summary.json)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program exited with ${result} playing headless:\n${err}")
endif()
foreach(file forgebound.log zuvuZevorGameDataFile201811.sgf)
  if(NOT EXISTS ${WORK_DIR}/xdg/forgebound/${file})
    message(FATAL_ERROR "no ${file} in the XDG data directory ${WORK_DIR}/xdg/forgebound")
  endif()
endforeach()
file(GLOB left ${WORK_DIR}/elsewhere/* ${WORK_DIR}/home/*)
if(left)
  message(FATAL_ERROR "the installed program wrote outside its save directory: ${left}")
endif()

# The sprites are drawn from the installed icon set. Leak checks stay off, as in the other runs of
# the program with a renderer: closing SDL unloads the GL driver before LeakSanitizer reads it.
if(HAVE_SDL)
  run_installed("--unset=DISPLAY;--unset=WAYLAND_DISPLAY;--unset=SDL_VIDEODRIVER;ASAN_OPTIONS=halt_on_error=1:detect_leaks=0"
                --screenshot ${WORK_DIR}/shot.png --seconds 0.5 --size 270x480)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/shot.png)
    message(FATAL_ERROR "the installed program made no screenshot (${result}):\n${out}${err}")
  endif()
endif()

file(RENAME ${share}/data ${share}/moved)
run_installed("" --headless --seconds 1)
if(NOT result EQUAL 2 OR NOT err MATCHES "no game data found in [^\n]*/prefix/share/forgebound/data"
   OR NOT err MATCHES "--data-dir" OR NOT err MATCHES "FORGEBOUND_DATA")
  message(FATAL_ERROR "without its data the installed program exited with ${result} and said:\n${out}${err}")
endif()
run_installed("FORGEBOUND_DATA=${share}/moved" --check-data)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "FORGEBOUND_DATA did not lead the installed program to its data (${result}):\n${out}${err}")
endif()

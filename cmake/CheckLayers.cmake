# Refuses an #include that reaches up or across the layers.
#
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P cmake/CheckLayers.cmake
#
# Every .h/.hpp/.cpp under a layer's folder is read; each `#include "X/..."` or `#include <X/...>`
# whose first path element X is a layer folder must name a layer that the including file's layer
# sees (the include path has the tree's root, so both forms reach the project's files). Includes
# of libraries (<vector>, <SDL2/SDL.h>, <nlohmann/json.hpp>) and includes without a folder (a
# file's neighbours) are not checked, nor are folders outside the table (tests, bench, cmake, data,
# scripts, docs). On success STAMP, if given, is touched so the build knows the check is up to date.

cmake_minimum_required(VERSION 3.25)

# What each layer may include. A name with a slash is a layer inside a folder split into layers;
# paths into that folder are told apart by their first two elements.
set(layer_table
  "platform          : platform"
  "core              : platform core"
  "board             : platform core board"
  "battle            : platform core battle"
  "powerups          : platform core powerups"
  "rewards           : platform core rewards"
  "services          : platform core services"
  "ui                : platform core board battle powerups rewards services ui"
  "backends/services : platform backends/services"
  "backends/headless : platform backends/services backends/headless"
  "backends/sdl      : platform backends/headless backends/sdl"
  "backends/web      : platform backends/sdl backends/web"
  "app               : platform core board battle powerups rewards services ui
                       backends/services backends/headless backends/sdl backends/web app"
)
set(layer_source_extensions h hpp cpp)

# layers: the table's layer names; layer_folders: the top-level folders they live in;
# sees_<layer>: what that layer may include; layer_globs: the sources to read, relative to the tree.
set(layers "")
set(layer_folders "")
foreach(row IN LISTS layer_table)
  string(REGEX MATCH "^([^ :]+) *: *(.*)$" parsed "${row}")
  set(layer ${CMAKE_MATCH_1})
  string(REGEX REPLACE "[ \n]+" ";" sees_${layer} "${CMAKE_MATCH_2}")
  list(APPEND layers ${layer})
  string(REGEX REPLACE "/.*" "" folder ${layer})
  list(APPEND layer_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES layer_folders)
set(layer_globs "")
foreach(folder IN LISTS layer_folders)
  foreach(extension IN LISTS layer_source_extensions)
    list(APPEND layer_globs ${folder}/*.${extension})
  endforeach()
endforeach()

# cmake/Layers.cmake includes this file only to read the table.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "Layer check: pass the source tree to check as -DSOURCE_DIR=<folder> "
                      "(got '${SOURCE_DIR}').")
endif()
cmake_path(ABSOLUTE_PATH SOURCE_DIR NORMALIZE)

# The layer a relative path belongs to: its first folder, or its first two when that folder is
# split into layers of its own. Empty when the path is outside every layer folder.
function(layer_of path out)
  string(REGEX MATCH "^([^/]+)/([^/]+)" head "${path}")
  if(CMAKE_MATCH_1 IN_LIST layers)
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(CMAKE_MATCH_1 IN_LIST layer_folders)
    set(${out} ${head} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

list(TRANSFORM layer_globs PREPEND ${SOURCE_DIR}/ OUTPUT_VARIABLE patterns)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${patterns})
list(SORT sources)
if(NOT sources)
  message(FATAL_ERROR "Layer check: no sources under the layer folders of ${SOURCE_DIR}; "
                      "is that the source tree?")
endif()

set(problems 0)
set(unlisted "")
foreach(source IN LISTS sources)
  layer_of("${source}" layer)
  if(NOT layer IN_LIST layers)
    if(NOT layer IN_LIST unlisted)
      message("${source}: ${layer} is not in the layer table of cmake/CheckLayers.cmake")
      list(APPEND unlisted ${layer})
      math(EXPR problems "${problems} + 1")
    endif()
    continue()
  endif()
  # Split the file into lines by hand: file(STRINGS) would merge lines at an unbalanced bracket.
  # Semicolons, brackets and backslashes never matter to an include, so they go first.
  file(READ ${SOURCE_DIR}/${source} text)
  string(REGEX REPLACE "[][;\\]" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(\"([^\"]+)\"|<([^>]+)>)")
      continue()
    endif()
    set(included "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    layer_of("${included}" target)
    if(target AND NOT target IN_LIST sees_${layer})
      string(REPLACE ";" " " seen "${sees_${layer}}")
      message("${source}:${number}: ${layer} may not include ${included} (${layer} sees: ${seen})")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

if(problems GREATER 0)
  message(FATAL_ERROR "Layer check: ${problems} problem(s) listed above. A layer that needs "
                      "something above it should declare an interface in core/ and implement "
                      "it above, see docs/architecture.md.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

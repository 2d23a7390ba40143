# The layering check: every #include of a source tree goes down the declared
# layers, never up or sideways. Run as
#   cmake -DLAYERS=<layers.txt> -DSOURCE_DIR=<src> -P CheckLayers.cmake
# where layers.txt (written by cmake/Layers.cmake) has one line per layer,
# lowest first: "name: folder... : layer it builds on...". A file belongs to
# the layer whose folder is the longest prefix of its path; an include
# "folder/..." or <folder/...> names a header of that folder's layer. A file
# may include its own layer and every layer below it that it builds on,
# directly or through another. Also refused: a file in no layer, and an include
# that climbs out with "../". Exits non-zero and lists each offending include.

cmake_minimum_required(VERSION 3.25)
if(NOT LAYERS OR NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DLAYERS=<layers.txt> -DSOURCE_DIR=<src> -P CheckLayers.cmake")
endif()
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)

file(STRINGS ${LAYERS} lines)
set(layers)
foreach(line ${lines})
  if(NOT line MATCHES "^([A-Za-z0-9_]+):([^:]*):(.*)$")
    message(FATAL_ERROR "${LAYERS}: cannot read the line '${line}'")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(own "${CMAKE_MATCH_2}")
  set(deps "${CMAKE_MATCH_3}")
  string(REGEX REPLACE "[ \t]+" ";" own "${own}")
  string(REGEX REPLACE "[ \t]+" ";" deps "${deps}")
  list(FILTER own EXCLUDE REGEX "^$")
  list(FILTER deps EXCLUDE REGEX "^$")
  # Everything a layer may include: the layers it builds on and what they may include.
  set(below_${name})
  foreach(dep ${deps})
    if(NOT dep IN_LIST layers)
      message(FATAL_ERROR "${LAYERS}: layer ${name} builds on ${dep}, which is not declared before it")
    endif()
    list(APPEND below_${name} ${dep} ${below_${dep}})
  endforeach()
  list(REMOVE_DUPLICATES below_${name})
  foreach(folder ${own})
    set(layer_of_${folder} ${name})
  endforeach()
  list(APPEND layers ${name})
endforeach()

# The layer of a path relative to the source tree: its longest folder prefix.
function(layer_of path out)
  set(prefix "${path}")
  while(prefix MATCHES "^(.+)/[^/]+$")
    set(prefix ${CMAKE_MATCH_1})
    if(DEFINED layer_of_${prefix})
      set(${out} ${layer_of_${prefix}} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.cpp
     ${SOURCE_DIR}/*.inl)
list(SORT sources)
set(problems 0)
set(checked 0)
foreach(file ${sources})
  layer_of(${file} own)
  if(own STREQUAL "")
    message("${file}: the file is in no layer (declare its folder in a layer)")
    math(EXPR problems "${problems} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
    math(EXPR checked "${checked} + 1")
    if(header MATCHES "(^|/)\\.\\./")
      message("${file}: includes ${header}, climbing out of its folder; name the header from its layer's root")
      math(EXPR problems "${problems} + 1")
      continue()
    endif()
    layer_of(${header} target)
    if(target STREQUAL "" OR target STREQUAL own OR target IN_LIST below_${own})
      continue()
    endif()
    list(JOIN below_${own} " " allowed)
    message("${file}: includes ${header} of layer ${target}, but layer ${own} builds only on: ${allowed}")
    math(EXPR problems "${problems} + 1")
  endforeach()
endforeach()

list(LENGTH sources files)
if(problems GREATER 0)
  message(FATAL_ERROR "Layering check: ${problems} include(s) against the layers in ${files} files")
endif()
message("Layering check: ${checked} includes in ${files} files go down the layers")

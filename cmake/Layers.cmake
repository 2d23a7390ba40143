# Layers: a static library is one folder of src/ (or a few) and names the
# layers it builds on. Its headers are reachable only through its own include
# root, a folder of links to its source folders made at configure time, and a
# library sees only its own root and those of the libraries it links. So an
# include against the direction does not compile: the header is not found.
#
# The declared layers are written to ${JM_LAYERS_FILE}, which the layering
# check (cmake/CheckLayers.cmake, run by ctest) reads to scan every include
# of src/, headers that no library compiles included.

set(JM_LAYERS_FILE ${CMAKE_BINARY_DIR}/layers.txt CACHE INTERNAL "The declared layers, for the check")
set(JM_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers CACHE INTERNAL "The layers' include roots")
file(WRITE ${JM_LAYERS_FILE} "")
set_property(GLOBAL PROPERTY JM_LAYERS "")

# jm_layer(NAME FOLDERS folder... [DEPENDS layer...] [EXCLUDE regex]) makes the
# static library jm_NAME out of the .cpp files under src/<folder> for each
# folder (a folder may be a path such as platform/core), less those matching
# EXCLUDE, and links the layers named, which must be declared before it: the
# order of the calls is the order of the layers. With no folder it is a group:
# an interface library of the layers it names.
function(jm_layer name)
  cmake_parse_arguments(L "" "EXCLUDE" "FOLDERS;DEPENDS" ${ARGN})
  get_property(declared GLOBAL PROPERTY JM_LAYERS)
  foreach(dep ${L_DEPENDS})
    if(NOT dep IN_LIST declared)
      message(FATAL_ERROR "Layer ${name} builds on ${dep}, which is not declared before it")
    endif()
  endforeach()

  set(root ${JM_LAYER_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})  # a layer of no folder of its own (a group of layers) has an empty root
  # A folder that has moved to another layer leaves no link behind: a stale
  # link would let this layer see the folder still.
  if(IS_DIRECTORY ${root})
    file(GLOB_RECURSE links LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
    foreach(link ${links})
      if(IS_SYMLINK ${root}/${link} AND NOT link IN_LIST L_FOLDERS)
        file(REMOVE ${root}/${link})
      endif()
    endforeach()
  endif()
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(L_EXCLUDE)
      list(FILTER found EXCLUDE REGEX "${L_EXCLUDE}")
    endif()
    list(APPEND sources ${found})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()

  set(target jm_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    set(deps)
    foreach(dep ${L_DEPENDS})
      list(APPEND deps jm_${dep})
    endforeach()
    target_link_libraries(${target} PUBLIC ${deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    foreach(dep ${L_DEPENDS})
      target_link_libraries(${target} INTERFACE jm_${dep})
    endforeach()
  endif()

  set_property(GLOBAL APPEND PROPERTY JM_LAYERS ${name})
  list(JOIN L_FOLDERS " " folders)
  list(JOIN L_DEPENDS " " deps)
  file(APPEND ${JM_LAYERS_FILE} "${name}: ${folders} : ${deps}\n")
endfunction()

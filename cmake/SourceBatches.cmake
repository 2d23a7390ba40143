# Source batches (JM_SOURCE_BATCHES, the preset "ci"): each target compiles its
# sources eight at a time as one file, so the headers and the inline code they
# instantiate are compiled once per batch instead of once per file. That
# halves CI's build. A file whose own names clash with another file's in the
# same batch (helpers in an unnamed namespace, macros of a single-header
# library) is compiled alone: list it here. A target whose files all clash
# sets the target property JM_COMPILE_ALONE.
if(NOT JM_SOURCE_BATCHES)
  return()
endif()

set(JM_BATCH_SIZE 8)
set(JM_COMPILED_ALONE
  # stb's implementations define one-letter macros (L, C, R) that break glm.
  src/platform/core/StbImplementation.cpp
  src/platform/audio/AudioClip.cpp
  src/platform/render/Texture.cpp
  # Helpers of the same name as another file's.
  src/platform/render/Mesh.cpp
  src/platform/physics/PhysicsEvents.cpp
  src/events/ObjectBabi.cpp
  src/dialog/DialogLines.cpp
  src/content/DialogPanel.cpp
  src/content/InteriorProps.cpp
  src/content/EventFigures.cpp
  src/platform/window/LinkOpener.cpp
  src/content/GameplayScene.cpp
  tests/npc/VisitorDrawTest.cpp
)
list(TRANSFORM JM_COMPILED_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)

# A file with flags of its own keeps them only when compiled alone.
function(jm_compiled_alone out file dir)
  set(${out} FALSE PARENT_SCOPE)
  # Files made in the build tree may not exist yet when a batch compiles.
  string(FIND "${file}" "${PROJECT_BINARY_DIR}/" generated)
  if(file IN_LIST JM_COMPILED_ALONE OR generated EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(p COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(v ${file} DIRECTORY ${dir} ${p})
    if(v)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(jm_write_batch target index text out)
  set(file ${PROJECT_BINARY_DIR}/batches/${target}_${index}.cpp)
  # Written only when it changes, so a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
  set(${out} ${file} PARENT_SCOPE)
endfunction()

function(jm_batch_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(alone ${target} JM_COMPILE_ALONE)
  if(alone)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(kept)
  set(pending)
  set(index 0)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\$<" OR NOT s MATCHES "\\.cpp$")
      list(APPEND kept "${s}")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE file)
    jm_compiled_alone(apart ${file} ${dir})
    if(apart)
      list(APPEND kept ${file})
      continue()
    endif()
    list(APPEND pending ${file})
    list(LENGTH pending n)
    if(n EQUAL JM_BATCH_SIZE)
      jm_flush_batch()
    endif()
  endforeach()
  jm_flush_batch()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

# Turns the pending files of jm_batch_target into one batch (a lone file stays itself).
macro(jm_flush_batch)
  list(LENGTH pending n)
  if(n EQUAL 1)
    list(APPEND kept ${pending})
  elseif(n GREATER 1)
    set(text "")
    foreach(f IN LISTS pending)
      string(APPEND text "#include \"${f}\"\n")
    endforeach()
    jm_write_batch(${target} ${index} "${text}" batch)
    list(APPEND kept ${batch})
    math(EXPR index "${index} + 1")
  endif()
  set(pending)
endmacro()

function(jm_batch_directory dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    jm_batch_target(${t})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    jm_batch_directory(${d})
  endforeach()
endfunction()

jm_batch_directory(${PROJECT_SOURCE_DIR})

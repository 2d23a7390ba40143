# Unity builds (JM_UNITY, the preset "ci"): each target compiles its sources a
# batch at a time as one file, so the headers and the inline code they
# instantiate are compiled once per batch instead of once per file. That
# halves CI's build. A file whose own names clash with another file's in the
# same batch (helpers in an unnamed namespace, macros of a single-header
# library) is compiled alone: list it here.
if(NOT JM_UNITY)
  return()
endif()

set(JM_UNITY_ALONE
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

set(files)
foreach(f ${JM_UNITY_ALONE})
  list(APPEND files ${PROJECT_SOURCE_DIR}/${f})
endforeach()
# Source properties belong to a directory: set them wherever a target compiles these.
set(dirs ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/app)
foreach(dir tests fuzz tools/bot)
  if(EXISTS ${PROJECT_BINARY_DIR}/${dir})
    list(APPEND dirs ${PROJECT_SOURCE_DIR}/${dir})
  endif()
endforeach()
set_source_files_properties(${files} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The bot's few files share helper names; batching them saves little.
if(TARGET jm_bot)
  set_target_properties(jm_bot PROPERTIES UNITY_BUILD OFF)
endif()

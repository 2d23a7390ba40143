# The phone's renderer is the desktop's, compiled against OpenGL ES 3.0. This
# compiles the GL code once more against the ES 3.0 header (no extension
# header): a call, enum or texture format that ES 3.0 lacks fails the build
# here rather than on the phone.
find_path(JM_GLES3_INCLUDE_DIR GLES3/gl3.h)
if(NOT JM_GLES3_INCLUDE_DIR)
  message(WARNING "GLES3/gl3.h not found (install libgles-dev): the ES 3.0 compile check is skipped")
  return()
endif()
file(GLOB JM_GL_ES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/render/gl/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/ui/gl/*.cpp)
add_library(jm_gles3_check OBJECT ${JM_GL_ES_SOURCES})
target_compile_definitions(jm_gles3_check PRIVATE JM_GL_ES=1)
target_include_directories(jm_gles3_check PRIVATE ${JM_GLES3_INCLUDE_DIR})
target_link_libraries(jm_gles3_check PRIVATE jm_platform)

# The phone-only branches (#if defined(__ANDROID__)) compiled on the desktop
# too, against the desktop's SDL headers (which declare SDL's Android calls):
# a mistake in them shows here, not first in an NDK build.
file(GLOB_RECURSE JM_ALL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
set(JM_PHONE_BRANCH_SOURCES)
foreach(source ${JM_ALL_SOURCES})
  file(STRINGS ${source} phone_lines REGEX "__ANDROID__" LIMIT_COUNT 1)
  if(phone_lines)
    list(APPEND JM_PHONE_BRANCH_SOURCES ${source})
  endif()
endforeach()
if(JM_PHONE_BRANCH_SOURCES)
  add_library(jm_android_branch_check OBJECT ${JM_PHONE_BRANCH_SOURCES})
  target_compile_definitions(jm_android_branch_check PRIVATE __ANDROID__=1)
  target_include_directories(jm_android_branch_check PRIVATE ${JM_GLES3_INCLUDE_DIR})
  target_link_libraries(jm_android_branch_check PRIVATE jm_app SDL2::SDL2)
endif()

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

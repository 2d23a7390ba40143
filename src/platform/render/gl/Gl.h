#pragma once
// The GL API as the renderer uses it, linked directly: OpenGL ES 3.0 on the
// phone, the desktop's core profile elsewhere. The code keeps to what ES 3.0
// has; the build checks that by compiling it against the ES 3.0 header too
// (JM_GL_ES, see cmake/PhoneChecks.cmake).
#if defined(__ANDROID__) || defined(JM_GL_ES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

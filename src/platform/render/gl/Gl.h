#pragma once
// The GL API as the renderer uses it: core profile prototypes, linked directly.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#pragma once
// The shader sources, written once as GLSL ES 3.00 (they run unchanged in the
// desktop core context and on phones).
#include <string>

namespace jm::platform::glsl {

extern const char* const kSurfaceVertex;    // lit, unlit, water, outline, plain
extern const char* const kSurfaceFragment;  // with a SURFACE marker for custom bodies
extern const char* const kPlainFragment;    // one flat colour: outlines and the fallback
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// The surface fragment shader with `body` in place of the SURFACE marker.
std::string SurfaceFragmentWith(const std::string& body);

}  // namespace jm::platform::glsl

#pragma once
// The shader sources, written once as GLSL ES 3.00 (they run unchanged in the
// desktop core context and on phones).
#include <cstdint>
#include <string>

namespace jm::platform::glsl {

extern const char* const kSurfaceVertex;    // lit, unlit, water, outline, plain
extern const char* const kPlainFragment;    // one flat colour: outlines and the fallback
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// What one compiled surface shader does; each combination is its own program.
struct SurfaceFeatures {
  int lights = 0;   // local lights, 0..8
  int spots = 0;    // how many of them (the last ones) are spot lights
  int fog = 0;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
  int shading = 0;  // 0 lit, 1 unlit, 2 water
  bool sun = false, shadows = false, texture = false;
  bool normalMap = false;  // with texture: a normal map, and the texture's alpha as roughness
  bool specular = false;   // a highlight (materials not fully matte)
  bool baked = false;      // room lamps baked into the vertices (MeshVertex::lamp)
  bool groundFog = false;  // with fog: the low ground fog may reach the surface
  std::uint32_t Key() const {
    return static_cast<std::uint32_t>(lights) | spots << 4 | fog << 8 | shading << 10 | sun << 12 | shadows << 13 |
           texture << 14 | normalMap << 15 | specular << 16 | baked << 17 | groundFog << 18;
  }
};

// The surface fragment shader for `f`, with `body` (when given) in place of
// the SURFACE marker: a material's own surface code.
std::string SurfaceFragment(const SurfaceFeatures& f, const std::string& body = {});

}  // namespace jm::platform::glsl

#pragma once
// One frame as the renderer hands it to a backend: the shadow pass and the
// camera passes in drawing order, with everything culled and sorted. Backends
// only execute it; draw-call counts come from it, so GL and headless agree.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace jm::platform {

class ParticleSystem;

struct DrawItem {
  const Mesh* mesh = nullptr;
  Submesh range;
  const Material* material = nullptr;
  Mat4 model{1.0f};
  std::uint8_t lights = 0xFF;  // bit i: RenderFrame::lights[i] reaches this item
  bool sunlit = true;          // false: wholly inside rooms the sun cannot reach
  std::int8_t baked[2] = {-1, -1};  // RenderFrame::bakedLamps in its vertices (static batches)
};

struct OutlineItem {
  DrawItem item;
  Color color;
  float scale = 1.05f;  // about the mesh's centre
};

struct LightData {
  LightType type = LightType::Point;
  Vec3 position{0};
  Vec3 direction{0, 0, 1};  // where the light shines
  Vec3 color{1};           // colour x intensity
  float range = 10;
  float cosOuter = -2, cosInner = -1;  // spot cone (point lights: never cut)
  bool staysInRoom = false;
  const void* source = nullptr;  // the Light
};

struct ViewPass {
  const Texture* target = nullptr;  // null: the screen (at the render scale)
  int width = 0, height = 0;
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 eye{0};
  CameraClear clear = CameraClear::Sky;
  Color background;
  bool mirrored = false;  // a reflection: the winding flips
  bool drawSky = false;
  // Pixels outside this rectangle (origin bottom-left) are neither cleared
  // nor drawn: a reflection is needed only where its water is on screen.
  struct { int x = 0, y = 0, width = 0, height = 0; } scissor;
  bool scissored = false;
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;  // far to near
  std::vector<OutlineItem> outlines;
  std::vector<const ParticleSystem*> particles;
};

struct RenderFrame {
  int screenWidth = 0, screenHeight = 0;  // the window's pixels
  int sceneWidth = 0, sceneHeight = 0;    // drawn at the render scale
  RenderSettings settings;
  bool hasSun = false;
  LightData sun;
  bool sunShadows = false;
  Mat4 shadowViewProjection{1.0f};
  std::vector<DrawItem> shadowCasters;  // the static ones first
  std::size_t staticShadowCasters = 0;
  // Same sun view and casters as last frame: the map may be kept; or at least
  // the static casters' part of it.
  bool shadowUnchanged = false, shadowStaticUnchanged = false;
  std::vector<LightData> lights;  // the nearest local lights, at most kMaxLights
  std::vector<Vec3> bakedLamps;   // colour x intensity now of the lamps baked into static batches
  std::vector<ViewPass> passes;
  static constexpr int kMaxLights = 8;
};

struct RenderStats {
  int drawCalls = 0;
  int passes = 0;
  int meshDraws = 0;       // opaque and transparent, every pass
  int shadowDraws = 0;
  int outlineDraws = 0;
  int particleDraws = 0;
  int particles = 0;
  int skyDraws = 0;
  int staticBatches = 0;
  int lights = 0;
};

}  // namespace jm::platform

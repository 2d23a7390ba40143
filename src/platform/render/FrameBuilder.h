#pragma once
// Turns the live cameras, lights, renderers, outlines and particle effects into
// a RenderFrame: passes in drawing order, culled by layer mask and view.
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/StaticBatcher.h"

namespace jm::platform {

class MeshRenderer;
class SceneObject;
class WaterReflection;

class FrameBuilder {
 public:
  void Build(const RenderSettings& settings, int screenW, int screenH, float renderScale, RenderFrame& out);
  int staticBatchCount() const { return static_cast<int>(batcher_.batches().size()); }
  // Room lamps baked into the static batches' vertices: only when frames are drawn.
  void SetBakeLamps(bool bake) { bakeLamps_ = bake; }
  void SetBakeCacheFolder(std::filesystem::path folder) { batcher_.SetBakeCacheFolder(std::move(folder)); }
  const StaticBatcher& batcher() const { return batcher_; }
  void ClearBatches() { batcher_.Clear(); }

  struct Candidate {
    DrawItem item;
    int layer = 0;
    Vec3 center{0};
    float radius = 0;
    bool transparent = false;
    bool castShadows = true;
    bool isStatic = false;  // a static batch
    std::uint32_t rooms = 0;  // bit i: reaches into room i
    bool outside = true;      // not wholly inside one room
  };

 private:
  void GatherRooms();
  void GatherBakedLamps(RenderFrame& out);
  void GatherCandidates();
  void AssignLights(const RenderFrame& out);
  void GatherLights(const RenderSettings& settings, const Vec3& eye, RenderFrame& out);
  void BuildShadows(const Camera* main, RenderFrame& out);
  ViewPass& NextPass(RenderFrame& out, const Camera& cam, const Texture* target, int w, int h);
  void AddPasses(const Camera* main, RenderFrame& out);
  // Where on screen (NDC x0, y0, x1, y1) the water showing `w` can be seen;
  // false when none of it is in view.
  bool WaterOnScreen(const WaterReflection& w, const Camera& main, const Mat4& viewProjection, Vec4& ndc) const;
  // Culled by `cull` (a view-projection) when given, else by the pass's own view.
  void FillPass(ViewPass& pass, std::uint32_t mask, bool withOutlines, const Mat4* cull = nullptr);
  std::vector<Candidate> candidates_;
  std::vector<RoomBox> rooms_;
  std::vector<const SceneObject*> roomObjects_;  // by room bit
  std::vector<BakedLamp> bakedLamps_;
  bool bakeLamps_ = false;
  std::vector<int> lightRooms_;  // per frame light: its room, -1 none, -2 free to go anywhere
  std::vector<std::pair<float, const DrawItem*>> sortKeys_;
  std::vector<const Camera*> cameras_;
  std::vector<MeshRenderer*> outlineParts_;
  std::size_t usedPasses_ = 0;
  StaticBatcher batcher_;
  // What went into last frame's shadow map, to tell whether it still holds.
  struct ShadowCaster {
    std::uint64_t mesh, version;
    std::uint32_t firstIndex, indexCount;
    Mat4 model;
    bool operator==(const ShadowCaster&) const = default;
  };
  std::vector<ShadowCaster> shadowKey_, lastStaticShadowKey_, lastShadowKey_;
  Mat4 lastShadowViewProjection_{1.0f};
  bool hadShadows_ = false;
};

}  // namespace jm::platform

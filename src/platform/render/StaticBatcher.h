#pragma once
// Merges static mesh renderers by material, layer and ground cell into
// world-space meshes, so a built room costs a handful of draw calls. Inside
// light rooms the triangles are cut along the rooms' walls and merged by room
// instead, so each batch is lit by the lamps of its own room only. Rebuilt
// when a static renderer appears, goes, or changes mesh or material, or the
// rooms change.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace jm::platform {

class MeshRenderer;

// One box of a light room (a room may be several boxes, an L of two).
struct RoomBox {
  Vec3 min{0}, max{0};
  int room = 0;  // its room's bit
  bool sunReaches = false;
  bool operator==(const RoomBox&) const = default;
  bool Contains(const Vec3& p, float margin = 0) const {
    return glm::all(glm::greaterThanEqual(p, min - margin)) && glm::all(glm::lessThanEqual(p, max + margin));
  }
};

// A room lamp the batches of its room take into their vertices, shadows and
// all: it must not move (moved, the batches are baked again); its colour and
// intensity may change every frame.
struct BakedLamp {
  Vec3 position{0};
  float range = 0;
  int room = 0;
  const void* source = nullptr;  // the light it is
  bool operator==(const BakedLamp&) const = default;
};

struct StaticBatch {
  MeshPtr mesh;
  MaterialPtr material;
  int layer = 0;
  bool castShadows = true;
  std::uint32_t rooms = 0;  // bit i: lies in room i; 0: outside every room
  std::int8_t lamps[2] = {-1, -1};  // the baked lamps in its vertices (indices of lamps)
};

class StaticBatcher {
 public:
  static constexpr float kCellSize = 16;  // metres: the house, the yard, the graveyard apart
  static constexpr int kMaxRooms = 32;
  static constexpr float kBakeGrid = 1.0f;  // metres between the baked vertices inside rooms
  // Rebuilds when needed; returns the batches. With `lamps`, the room batches
  // are cut finer and bake those lamps' light (only a drawing renderer asks:
  // headless, nothing is baked).
  const std::vector<StaticBatch>& Update(const std::vector<MeshRenderer*>& renderers, const std::vector<RoomBox>& rooms,
                                         const std::vector<BakedLamp>& lamps = {});
  const std::vector<StaticBatch>& batches() const { return batches_; }
  void Clear();
  // Where baked lamp light is kept between runs (LampBakeCache); empty keeps none.
  void SetBakeCacheFolder(std::filesystem::path folder) { bakeCacheFolder_ = std::move(folder); }
  // Whether the last bake loaded its light from the cache instead of casting rays.
  bool lastBakeLoaded() const { return lastBakeLoaded_; }

 private:
  void Rebuild(const std::vector<MeshRenderer*>& renderers);
  bool SunReaches(std::uint32_t rooms) const;
  void Bake(const std::vector<Vec3>& occluders);
  int ChooseLamps(StaticBatch& b, Vec3* positions, float* ranges) const;
  std::vector<StaticBatch> batches_;
  std::vector<RoomBox> rooms_;
  std::vector<BakedLamp> lamps_;
  std::uint64_t generation_ = 0;
  std::filesystem::path bakeCacheFolder_;
  bool lastBakeLoaded_ = false;
};

}  // namespace jm::platform

#pragma once
// The look of the holdable items, made in code: low-poly meshes (one submesh
// per material) and the small icons of the bag slots and shop cards.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace jm::platform {
class Texture;
}

namespace jm {

struct ItemLook {
  platform::MeshPtr mesh;
  std::vector<platform::MaterialPtr> materials;  // one per submesh
};

class ItemTemplatesArt {
 public:
  // kind: "senter", "thermometer", "pulse", "water", "scanner", "stone", "key";
  // anything else gets a plain crate so that a mistyped record still shows.
  static ItemLook Look(const std::string& kind);
  // The spray bottle's trigger: blend shape 0 pulls it back toward the grip.
  static platform::MeshPtr WaterHandle();
  // A 64 x 64 icon of the kind, transparent around the drawing.
  static std::shared_ptr<platform::Texture> Icon(const std::string& kind);
  // The scanner's view: dark edges, a faint green wash and scan lines.
  static std::shared_ptr<platform::Texture> ScannerVignette();
  // A thin ring with four ticks, the scanner's aim.
  static std::shared_ptr<platform::Texture> ScannerReticle();
  static platform::MaterialPtr Colour(const char* name, platform::Color c, platform::Color emission = {0, 0, 0, 1});
};

}  // namespace jm

#pragma once
// Outlines the drawn meshes of its scene object and descendants while enabled
// (the highlight of what the player looks at).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

class Outline : public CloneableComponent<Outline>, public RenderListed {
 public:
  ~Outline() override;

  Color color{1.0f, 0.85f, 0.35f, 1};
  float width = 0.03f;  // metres beyond the surface

  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace jm::platform

#pragma once
// A planar reflection: each frame a view mirrored from the main camera across
// the horizontal plane through this object (raised by `offset`) is drawn into
// `texture`, and the water materials of this object's renderers show it.
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"
#include "platform/render/Texture.h"

namespace jm::platform {

class Camera;

class WaterReflection : public CloneableComponent<WaterReflection>, public RenderListed {
 public:
  ~WaterReflection() override;

  float offset = 0;           // vertical offset of the plane from this object
  float textureScale = 0.5f;  // of the screen size
  std::uint32_t cullingMask = Layers::kAll;
  const TexturePtr& texture() const { return target_.texture; }

  // The mirrored view of `camera`: a GL view matrix (see Camera::ViewMatrix).
  Mat4 MirroredView(const Camera& camera) const;
  // `projection` with its near plane moved onto the water, for the mirrored
  // view: what lies under the water is not reflected.
  Mat4 ClippedProjection(const Mat4& projection, const Mat4& mirroredView) const;
  float PlaneHeight() const;

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void AttachToWater(bool attach);
  // The texture it draws into: a copy draws into one of its own.
  struct Target {
    TexturePtr texture = Texture::RenderTarget(0, 0, "WaterReflection");
  };
  Fresh<Target> target_;
};

}  // namespace jm::platform

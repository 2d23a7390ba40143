#pragma once
// A view of the scene from its scene object, looking along forward (+Z) with
// +X to the right. Cameras draw in order of depth; each draws only the layers
// in its culling mask. A camera with a target texture draws into it (the
// scanner view) instead of the screen. The main camera is the one marked main,
// else the first screen camera.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"
#include "platform/render/Texture.h"

namespace jm::platform {

enum class CameraClear {
  Sky,          // the night sky (or the background colour without a sky material)
  SolidColor,   // the background colour
  DepthOnly,    // keep what earlier cameras drew (the held-item overlay)
  Nothing,
};

class Camera : public CloneableComponent<Camera>, public RenderListed {
 public:
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 75;
  float depth = 0;  // lower draws first
  std::uint32_t cullingMask = Layers::kAll;
  CameraClear clear = CameraClear::Sky;
  Color backgroundColor{0.02f, 0.03f, 0.06f, 1};
  TexturePtr targetTexture;
  bool isMain = false;

  static Camera* Main();
  bool DrawsLayer(int layer) const { return (cullingMask >> layer) & 1u; }

  // World to GL view space: the view matrix flips Z, since our world is
  // left-handed (+Z forward) and GL's view space looks down -Z.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float viewRatio) const;
  // A world point to 0..1 viewport coordinates (x right, y up) and depth in
  // front of the camera (negative: behind).
  Vec3 WorldToViewport(const Vec3& world, float viewRatio) const;

  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace jm::platform

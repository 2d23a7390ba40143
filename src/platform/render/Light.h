#pragma once
// A light on its scene object: directional (along the object's forward, +Z),
// point (from its position, out to range) or spot (a cone along forward).
// Only the scene's sun (a directional light) casts shadows, when its shadows
// are on and the renderer's shadow setting allows. See LightRoom for lamps
// that stay in their room.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public CloneableComponent<Light>, public RenderListed {
 public:
  Light() = default;
  explicit Light(LightType t) : type(t) {}
  ~Light() override;

  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;        // point and spot
  float spotAngle = 45;    // full cone angle in degrees
  float innerSpotRatio = 0.55f;  // share of the cone at full strength: the soft edge
  LightShadows shadows = LightShadows::None;
  // Kept to its LightRoom: a lamp inside a room lights only that room, one
  // outside every room only what lies outside them.
  bool staysInRoom = false;

  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace jm::platform

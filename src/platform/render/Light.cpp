#include "platform/render/Light.h"

#include "platform/render/RenderList.h"

namespace jm::platform {

Light::Light(const Light& o)
    : CloneableComponent<Light>(o),
      type(o.type),
      color(o.color),
      intensity(o.intensity),
      range(o.range),
      spotAngle(o.spotAngle),
      innerSpotRatio(o.innerSpotRatio),
      shadows(o.shadows),
      staysInRoom(o.staysInRoom) {}

Light::~Light() { RenderList<Light>::Remove(this); }
void Light::OnActivated() { RenderList<Light>::Add(this); }
void Light::OnDeactivated() { RenderList<Light>::Remove(this); }

}  // namespace jm::platform

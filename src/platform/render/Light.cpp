/*
 * Lists a light for rendering while it is active; the destructor unlists it too.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderList.h"

namespace jm::platform {

Light::~Light() { RenderList<Light>::Remove(this); }
void Light::OnActivated() { RenderList<Light>::Add(this); }
void Light::OnDeactivated() { RenderList<Light>::Remove(this); }

}  // namespace jm::platform

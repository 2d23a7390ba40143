/*
 * Lists a room while it is active and works out its box's corners.
 */
#include "platform/render/LightRoom.h"

#include "platform/core/SceneObject.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

LightRoom::~LightRoom() { RenderList<LightRoom>::Remove(this); }
// The absolute size keeps Min at or below Max even for negative sizes.
Vec3 LightRoom::Min() const { return transform().position() + center - glm::abs(size) * 0.5f; }
Vec3 LightRoom::Max() const { return transform().position() + center + glm::abs(size) * 0.5f; }
void LightRoom::OnActivated() { RenderList<LightRoom>::Add(this); }
void LightRoom::OnDeactivated() { RenderList<LightRoom>::Remove(this); }

}  // namespace jm::platform

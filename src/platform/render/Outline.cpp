/*
 * Keeps the outline in the render list from activation until it is deactivated or destroyed.
 */
#include "platform/render/Outline.h"

#include "platform/render/RenderList.h"

namespace jm::platform {

Outline::~Outline() { RenderList<Outline>::Remove(this); }
void Outline::OnActivated() { RenderList<Outline>::Add(this); }
void Outline::OnDeactivated() { RenderList<Outline>::Remove(this); }

}  // namespace jm::platform

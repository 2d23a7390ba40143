#include "platform/render/headless/HeadlessBackend.h"

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace jm::platform {

void HeadlessBackend::Draw(const RenderFrame& /*frame*/) {
  // Nothing lives on a GPU: forget freed assets so the lists stay short.
  Mesh::TakeReleased();
  Texture::TakeReleased();
  ++frames_;
}

}  // namespace jm::platform

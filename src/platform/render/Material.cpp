#include "platform/render/Material.h"

namespace jm::platform {

namespace {
std::uint64_t g_nextUid = 1;
}

Material::Material(std::string name, ShadingModel m) : model(m), name_(std::move(name)), uid_(g_nextUid++) {}

Material::Material(const Material& o)
    : model(o.model),
      color(o.color),
      emission(o.emission),
      texture(o.texture),
      normalMap(o.normalMap),
      roughness(o.roughness),
      uvScale(o.uvScale),
      transparent(o.transparent),
      additive(o.additive),
      customSurface(o.customSurface),
      name_(o.name_),
      uid_(g_nextUid++),
      floats_(o.floats_) {}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

}  // namespace jm::platform

/*
 * Gives materials their identities from one rising counter, copies looks between them and looks up
 * their named floats.
 */
#include "platform/render/Material.h"

namespace jm::platform {

namespace {
// Starts at 1, because uid() reads 0 as no identity taken yet.
std::uint64_t g_nextUid = 1;
}

Material::Material(std::string name, ShadingModel m) : model(m), name_(std::move(name)) { uid_ = g_nextUid++; }

void Material::CopyLook(const Material& other) {
  if (&other == this) return;
  model = other.model;
  color = other.color;
  emission = other.emission;
  texture = other.texture;
  normalMap = other.normalMap;
  roughness = other.roughness;
  uvScale = other.uvScale;
  transparent = other.transparent;
  additive = other.additive;
  customSurface = other.customSurface;
  name_ = other.name_;
  floats_ = other.floats_;
}

std::uint64_t Material::TakeUid() const { return uid_ = g_nextUid++; }

// A property that was never set reads as 0; HasFloat tells that from a stored 0.
float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

}  // namespace jm::platform

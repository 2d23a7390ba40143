#pragma once
// How a surface is drawn: a shading model, a colour, an optional texture (its
// alpha is the roughness where a normal map is given), an optional tangent-space
// normal map, a roughness, an emission colour and named float properties
// ("_Exposure" of the sky). Shared by the renderers that use it;
// MeshRenderer::material() makes a per-object copy.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Fresh.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace jm::platform {

enum class ShadingModel {
  Lit,       // sun, local lights, shadows, fog
  Unlit,     // colour x texture + fog
  Sky,       // night sky: colour at the zenith, emission at the horizon, "_Exposure"
  Water,     // lit, mixed with its reflection texture (screen space)
  Particle,  // soft round billboards
};

class Material {
 public:
  explicit Material(std::string name = "Material", ShadingModel model = ShadingModel::Lit);
  Material(const Material&) = default;  // with an identity (uid) of its own
  Material& operator=(const Material&) = delete;
  // Takes every setting of another material, keeping this one's identity; the
  // storage it already has is reused, so a kept copy is refreshed in place.
  void CopyLook(const Material& other);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t uid() const {
    const std::uint64_t u = uid_;
    return u ? u : TakeUid();
  }

  ShadingModel model = ShadingModel::Lit;
  Color color = Color::White();
  Color emission = Color::Black();
  TexturePtr texture;  // null: the plain colour
  // Tangent-space normals in rgb (the tangent along +u, the bitangent along +v);
  // with one, the texture's alpha scales the roughness. Null: the mesh's normals.
  TexturePtr normalMap;
  float roughness = 1;  // 0 polished (a tight highlight) .. 1 matte (none)
  float uvScale = 1;       // texture repeats per unit of the mesh's UVs (a metre on built shapes)
  bool transparent = false;  // alpha blended, drawn after the opaque ones
  bool additive = false;     // particles: added light (sparks)
  // Replaces the lit shader's surface colour: GLSL ES body that sets
  // `vec4 surface` from `vec4 baseColor` and `vec2 uv` (the mesh's UVs times
  // uvScale). A body that fails to compile is logged and the plain shader is
  // used.
  std::string customSurface;

  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::uint64_t TakeUid() const;
  std::string name_;
  // Set when made; a copy takes a new one when first asked.
  mutable Fresh<std::uint64_t> uid_ = 0;
  std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace jm::platform

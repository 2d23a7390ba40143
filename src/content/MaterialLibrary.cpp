/*
 * Turns material names into shared materials described by a fixed table. Get makes a material on
 * the first request and afterwards returns the same object, so a change to it shows on everything
 * that uses that name. Tinted keeps separate copies, one per name and colour, and texture files
 * are shared through a cache of their own. The caches live for the whole run and have no lock, so
 * calls must not overlap between threads.
 */
#include "content/MaterialLibrary.h"

#include <filesystem>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace jm {

using namespace jm::platform;

namespace {

// The generated colour textures average about this grey, so a material's
// colour is divided by it and a textured surface keeps the colour given here.
constexpr float kTextureMean = 0.8f;

// The colour is the one the surface should show, before any division by the texture mean. The
// texture set must be "" and not null when there is none, since TextureFile reads its first
// character, and metresPerRepeat must not be 0 for a textured entry, since Make divides by it.
struct Entry {
  const char* name;
  Color colour;
  float roughness;
  const char* textures;  // the generated set ("" none)
  float metresPerRepeat;
  Color glow;
  bool transparent;
};

// Colours as they read under the warm lamps; the roughness of the bare surface
// (a texture's alpha scales it).
const Entry kEntries[] = {
    {"plaster", {0.62f, 0.72f, 0.6f, 1}, 0.95f, "plaster", 2.0f, {0, 0, 0, 1}, false},
    {"whitewash", {0.8f, 0.79f, 0.72f, 1}, 0.95f, "plaster", 2.0f, {0, 0, 0, 1}, false},
    {"ceiling", {0.7f, 0.7f, 0.66f, 1}, 0.95f, "plaster", 3.0f, {0, 0, 0, 1}, false},
    {"wood", {0.36f, 0.23f, 0.13f, 1}, 0.7f, "wood", 1.0f, {0, 0, 0, 1}, false},
    {"darkwood", {0.24f, 0.14f, 0.08f, 1}, 0.65f, "wood", 1.0f, {0, 0, 0, 1}, false},
    {"bamboo", {0.55f, 0.5f, 0.3f, 1}, 0.6f, "wood", 0.5f, {0, 0, 0, 1}, false},
    {"tile", {0.62f, 0.58f, 0.52f, 1}, 0.45f, "tile", 1.2f, {0, 0, 0, 1}, false},
    {"roof", {0.56f, 0.27f, 0.17f, 1}, 0.8f, "roof", 1.5f, {0, 0, 0, 1}, false},
    {"metal", {0.4f, 0.41f, 0.43f, 1}, 0.45f, "metal", 1.0f, {0, 0, 0, 1}, false},
    {"dirt", {0.3f, 0.24f, 0.17f, 1}, 1.0f, "dirt", 3.0f, {0, 0, 0, 1}, false},
    {"path", {0.36f, 0.3f, 0.22f, 1}, 1.0f, "dirt", 2.0f, {0, 0, 0, 1}, false},
    {"mound", {0.27f, 0.21f, 0.15f, 1}, 1.0f, "dirt", 1.5f, {0, 0, 0, 1}, false},
    {"grass", {0.2f, 0.27f, 0.13f, 1}, 1.0f, "grass", 2.0f, {0, 0, 0, 1}, false},
    {"stone", {0.46f, 0.46f, 0.44f, 1}, 0.9f, "stone", 1.5f, {0, 0, 0, 1}, false},
    {"headstone", {0.6f, 0.6f, 0.58f, 1}, 0.85f, "stone", 0.8f, {0, 0, 0, 1}, false},
    {"water", {0.04f, 0.08f, 0.12f, 1}, 0.1f, "", 1.0f, {0, 0, 0, 1}, false},
    {"cloth", {0.45f, 0.2f, 0.15f, 1}, 1.0f, "", 1.0f, {0, 0, 0, 1}, false},
    {"mat", {0.1f, 0.32f, 0.22f, 1}, 1.0f, "", 1.0f, {0, 0, 0, 1}, false},
    {"leaf", {0.16f, 0.3f, 0.14f, 1}, 0.8f, "", 1.0f, {0, 0, 0, 1}, false},
    {"petal", {0.92f, 0.9f, 0.8f, 1}, 0.9f, "", 1.0f, {0, 0, 0, 1}, false},
    {"plastic", {0.2f, 0.35f, 0.6f, 1}, 0.5f, "", 1.0f, {0, 0, 0, 1}, false},
    {"paper", {0.9f, 0.88f, 0.8f, 1}, 1.0f, "", 1.0f, {0, 0, 0, 1}, false},
    {"glass", {0.6f, 0.7f, 0.75f, 0.35f}, 0.1f, "", 1.0f, {0, 0, 0, 1}, true},
    {"tubeglow", {1, 0.95f, 0.85f, 1}, 1.0f, "", 1.0f, {1.6f, 1.45f, 1.2f, 1}, false},
    {"flame", {0.9f, 0.55f, 0.2f, 1}, 1.0f, "", 1.0f, {0.7f, 0.35f, 0.1f, 1}, false},
};

// Gives null for an unknown name. A found entry stays valid for the whole run, as the table is
// static.
const Entry* Find(std::string_view name) {
  for (const Entry& e : kEntries)
    if (name == e.name) return &e;
  return nullptr;
}

// Builds the path from the set, not the material: "path" with "albedo" gives
// textures/dirt_albedo.png. An unknown name and an entry without textures both give an empty
// string.
std::string TextureFile(std::string_view name, const char* kind) {
  const Entry* e = Find(name);
  if (!e || !*e->textures) return {};
  return std::string("textures/") + e->textures + "_" + kind + ".png";
}

// One lazily read texture per file: the materials sharing a set share it.
TexturePtr SharedTexture(const std::string& file, std::uint32_t fallback) {
  static std::map<std::string, TexturePtr> cache;
  auto [it, fresh] = cache.try_emplace(file);
  // Only the first request for a file sets its fallback; later ones get the stored texture
  // whatever they pass.
  if (fresh) it->second = Texture::LoadLazily(RuntimePath(file).string(), fallback);
  return it->second;
}

MaterialPtr Make(const Entry& e) {
  auto m = std::make_shared<Material>(e.name);
  m->color = e.colour;
  m->emission = e.glow;
  m->roughness = e.roughness;
  m->transparent = e.transparent;
  const std::string albedo = TextureFile(e.name, "albedo");
  // Without an albedo file the material keeps the undivided colour set above, which is right for a
  // bare surface.
  if (albedo.empty() || !std::filesystem::exists(RuntimePath(albedo))) return m;
  // 0xCC is 204 of 255, or 0.8, the same as kTextureMean, so the fallback cancels the division
  // below.
  m->texture = SharedTexture(albedo, 0xCCCCCCFFu);  // the mean grey: the plain colour
  m->normalMap = SharedTexture(TextureFile(e.name, "normal"), 0x8080FFFFu);  // flat
  m->uvScale = 1 / e.metresPerRepeat;
  // Plaster's red of 0.62 becomes 0.775, and times the mean of 0.8 it is 0.62 again. A textured
  // entry brighter than 0.8 would go above 1 here.
  m->color = {e.colour.r / kTextureMean, e.colour.g / kTextureMean, e.colour.b / kTextureMean, e.colour.a};
  return m;
}

// The transparent comparator lets Get look up a string_view without building a string.
std::map<std::string, MaterialPtr, std::less<>>& Made() {
  static std::map<std::string, MaterialPtr, std::less<>> made;
  return made;
}

}  // namespace

MaterialPtr MaterialLibrary::Get(std::string_view name) {
  auto& made = Made();
  if (auto it = made.find(name); it != made.end()) return it->second;
  const Entry* e = Find(name);
  MaterialPtr m;
  if (e) {
    m = Make(*e);
  } else {
    Log::Warning("Material '{}' is not in the material library; drawing it plain grey", name);
    m = std::make_shared<Material>(std::string(name));
    m->color = {0.5f, 0.5f, 0.5f, 1};
  }
  // The grey material for an unknown name is kept too, so the warning comes once per name.
  made.emplace(std::string(name), m);
  return m;
}

MaterialPtr MaterialLibrary::Tinted(std::string_view name, const Color& colour) {
  static std::map<std::pair<std::string, std::array<float, 4>>, MaterialPtr> tinted;
  const MaterialPtr& base = Get(name);
  // The four floats are compared exactly, so colours that differ in the last digit get a material
  // each; tints computed afresh each frame would keep adding to the map.
  auto [it, fresh] = tinted.try_emplace({std::string(name), {colour.r, colour.g, colour.b, colour.a}});
  if (fresh) {
    // Copies the base, so texture, roughness and scale carry over and the shared material keeps
    // its own colour.
    it->second = std::make_shared<Material>(*base);
    // Same correction as in Make: on a textured base 0.4 is stored as 0.5, on a plain one it stays
    // 0.4.
    const float k = base->texture ? 1 / kTextureMean : 1;
    it->second->color = {colour.r * k, colour.g * k, colour.b * k, colour.a};
  }
  return it->second;
}

// Asks the table only: it makes nothing, logs nothing, and stays false for a name Get has drawn
// grey.
bool MaterialLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> MaterialLibrary::Names() {
  std::vector<std::string> out;
  for (const Entry& e : kEntries) out.emplace_back(e.name);
  return out;
}

// A relative path, not passed through RuntimePath and not checked for existence; empty when the
// material has no texture set.
std::string MaterialLibrary::AlbedoFile(std::string_view name) { return TextureFile(name, "albedo"); }
std::string MaterialLibrary::NormalFile(std::string_view name) { return TextureFile(name, "normal"); }

}  // namespace jm

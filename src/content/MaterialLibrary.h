#pragma once
// The world's surfaces by name. Content asks for a material by what it is
// made of and gets the one shared material of that name, so everything made of
// "plaster" is merged into the same static batches:
//
//   StaticBlock(scene, root, "Wall", centre, size, MaterialLibrary::Get("plaster"));
//   auto green = MaterialLibrary::Tinted("plaster", {0.62f, 0.72f, 0.6f});  // same textures, own colour
//
// Names: "plaster", "whitewash", "wood", "darkwood", "bamboo", "tile",
// "ceiling", "roof", "metal", "dirt", "path", "grass", "stone", "headstone",
// "mound", "water", "cloth", "mat", "leaf", "petal", "plastic", "paper",
// "glass", "tubeglow", "flame" (MaterialLibrary::Names() lists them).
// Each carries a colour and a roughness; the textured ones also a tileable
// colour texture (alpha: roughness) and a normal map made at build time by
// tools/texgen, read from the runtime folder's textures/ on first draw (never
// in a headless run). Textures repeat once per `uvScale` metres of the built
// shapes' UVs (MeshFactory's UVs are in metres).
//
// An unknown name logs a warning once and yields a plain grey material of that
// name (shared like the others), so a typo shows as grey, never as a crash.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"

namespace jm {

class MaterialLibrary {
 public:
  // The shared material called `name`.
  static platform::MaterialPtr Get(std::string_view name);
  // `name` with its colour replaced by `colour` (textures and roughness kept);
  // the same pair always gives the same shared material.
  static platform::MaterialPtr Tinted(std::string_view name, const platform::Color& colour);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  // The generated files a material reads ("textures/<name>_albedo.png" and
  // "_normal.png" under the runtime folder); empty for untextured ones.
  static std::string AlbedoFile(std::string_view name);
  static std::string NormalFile(std::string_view name);
};

}  // namespace jm

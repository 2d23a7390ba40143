/*
 * Keeps textures by name in one table for the whole process, and fills it from PNG files as
 * unregistered names are first asked for.
 */
#include "platform/ui/UiSprites.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {

std::unordered_map<std::string, std::shared_ptr<Texture>>& Table() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> table;
  return table;
}

}  // namespace

void UiSprites::Register(const std::string& name, std::shared_ptr<Texture> texture) {
  // Replaces an earlier entry, even a remembered miss.
  Table()[name] = std::move(texture);
}

const Texture* UiSprites::Find(const std::string& name) {
  auto& table = Table();
  auto it = table.find(name);
  if (it == table.end()) {
    // Looked up once; a miss is remembered as null.
    const auto path = RuntimePath("ui/" + name + ".png");
    std::shared_ptr<Texture> t = TextFile::Exists(path) ? Texture::Load(path.string()) : nullptr;
    if (!t) Log::Warning("Sprite '{}' not found; drawing a plain shape", name);
    it = table.emplace(name, std::move(t)).first;
  }
  // The table keeps its share of the texture; callers only borrow the pointer.
  return it->second.get();
}

// Remembered misses go too, so the next Find checks the file again.
void UiSprites::Clear() { Table().clear(); }

}  // namespace jm::platform

#pragma once
// The regular and bold faces text is measured and drawn with. A missing face
// falls back to the other one with a log line; with neither, texts measure as
// empty and draw nothing.
#include <filesystem>
#include <memory>

#include "platform/core/Font.h"

namespace jm::platform {

class FontFaces {
 public:
  // The game's DejaVu faces (shared, loaded once).
  static const FontFaces& Game();
  // Faces from explicit files (tests, mods).
  static std::unique_ptr<FontFaces> Load(const std::filesystem::path& regular, const std::filesystem::path& bold);

  const Font* Face(bool bold) const { return bold ? bold_ : regular_; }
  bool empty() const { return !regular_; }

 private:
  FontFaces(const Font* regular, const Font* bold);
  std::unique_ptr<Font> ownedRegular_, ownedBold_;
  const Font* regular_ = nullptr;
  const Font* bold_ = nullptr;
};

}  // namespace jm::platform

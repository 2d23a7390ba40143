#pragma once
// The regular and bold faces text is measured and drawn with. A missing face
// falls back to the other one with a log line; with neither, texts measure as
// empty and draw nothing. The files are read like every runtime file (from the
// app package on the phone).
#include <filesystem>
#include <memory>

#include "platform/core/Font.h"

namespace jm::platform {

class FontFaces {
 public:
  // The game's DejaVu faces from the runtime folder (shared, loaded once).
  static const FontFaces& Game();
  // Faces from explicit files (tests, mods).
  static std::unique_ptr<FontFaces> Load(const std::filesystem::path& regular, const std::filesystem::path& bold);
  // One face from its file; null (logged) when the file is missing, unreadable or not a font.
  static std::unique_ptr<Font> ReadFace(const std::filesystem::path& path);

  const Font* Face(bool bold) const { return bold ? bold_ : regular_; }
  bool empty() const { return !regular_; }

 private:
  FontFaces(const Font* regular, const Font* bold);
  std::unique_ptr<Font> ownedRegular_, ownedBold_;
  const Font* regular_ = nullptr;
  const Font* bold_ = nullptr;
};

}  // namespace jm::platform

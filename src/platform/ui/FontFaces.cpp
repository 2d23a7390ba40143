/*
 * Reads two font files and pairs them so that either stands in for the other. The object Load
 * returns owns the fonts it read, so the plain pointers from Face are good only while it lives;
 * both are null when neither file gave a font.
 */
#include "platform/ui/FontFaces.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

FontFaces::FontFaces(const Font* regular, const Font* bold)
    : regular_(regular ? regular : bold), bold_(bold ? bold : regular) {}

const FontFaces& FontFaces::Game() {
  // Built on the first call and kept. Load returns an object even without any font, so the
  // dereference below holds.
  static const std::unique_ptr<FontFaces> faces =
      Load(RuntimePath("fonts/DejaVuSans.ttf"), RuntimePath("fonts/DejaVuSans-Bold.ttf"));
  return *faces;
}

std::unique_ptr<Font> FontFaces::ReadFace(const std::filesystem::path& path) {
  const FileText file = TextFile::Load(path, FileLimits::kAsset);
  if (!file.ok()) {
    if (file.status == ReadStatus::Missing)
      Log::Warning("Font '{}' not found", path.string());
    else
      Log::Warning("Font '{}' cannot be read ({})", path.string(), file.reason);
    return nullptr;
  }
  return Font::FromBytes(std::vector<unsigned char>(file.text.begin(), file.text.end()), path.string());
}

std::unique_ptr<FontFaces> FontFaces::Load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
  auto r = ReadFace(regular);
  auto b = ReadFace(bold);
  if (!r && b) Log::Warning("Regular face '{}' unavailable; using the bold face", regular.string());
  if (!b && r) Log::Warning("Bold face '{}' unavailable; using the regular face", bold.string());
  if (!r && !b) Log::Error("No font face could be loaded from '{}' or '{}'; texts will be empty", regular.string(),
                           bold.string());
  // Plain new, because make_unique cannot reach the private constructor. The raw pointers are
  // taken before the moves, which leave the fonts at the same addresses.
  std::unique_ptr<FontFaces> faces(new FontFaces(r.get(), b.get()));
  faces->ownedRegular_ = std::move(r);
  faces->ownedBold_ = std::move(b);
  return faces;
}

}  // namespace jm::platform

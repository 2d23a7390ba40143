#include "platform/ui/FontFaces.h"

#include "platform/core/Log.h"

namespace jm::platform {

FontFaces::FontFaces(const Font* regular, const Font* bold)
    : regular_(regular ? regular : bold), bold_(bold ? bold : regular) {}

const FontFaces& FontFaces::Game() {
  static const FontFaces faces(Font::Get(FontStyle::Regular), Font::Get(FontStyle::Bold));
  return faces;
}

std::unique_ptr<FontFaces> FontFaces::Load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
  auto r = Font::Load(regular);
  auto b = Font::Load(bold);
  if (!r && b) Log::Warning("Regular face '{}' unavailable; using the bold face", regular.string());
  if (!b && r) Log::Warning("Bold face '{}' unavailable; using the regular face", bold.string());
  if (!r && !b) Log::Error("No font face could be loaded from '{}' or '{}'; texts will be empty", regular.string(),
                           bold.string());
  std::unique_ptr<FontFaces> faces(new FontFaces(r.get(), b.get()));
  faces->ownedRegular_ = std::move(r);
  faces->ownedBold_ = std::move(b);
  return faces;
}

}  // namespace jm::platform

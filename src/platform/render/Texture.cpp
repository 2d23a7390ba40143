/*
 * Creates textures in three ways: with pixels ready at once, with pixels fetched on first use, or
 * as render targets that hold only a size. The lazy kinds keep a path or a draw function as their
 * pending source, and the const getters call LoadNow while one is left. Every texture takes a uid
 * from one shared counter, and its destructor puts that uid on a list which TakeReleased empties.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <climits>
#include <set>

#include "platform/core/Log.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {
// Starts at 1, so no finished texture has uid 0, the default in the header. Numbers are not
// reused, so a released uid cannot be mistaken for a newer texture.
std::uint64_t g_nextUid = 1;
// Never destroyed: textures kept in static tables (the interface's sprites) are
// freed at exit after function statics made later, and still report here.
std::vector<std::uint64_t>& Released() {
  static auto* released = new std::vector<std::uint64_t>();
  return *released;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : name_(std::move(name)), uid_(g_nextUid++), width_(width), height_(height), pixels_(std::move(rgba)) {
  // A 2x2 image needs 2 * 2 * 4 = 16 bytes; with any other length both size and pixels are
  // replaced, so they still agree.
  if (pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
    Log::Error("Texture '{}': {} bytes do not make {}x{} RGBA pixels; using 1x1 white", name_, pixels_.size(),
               width_, height_);
    width_ = height_ = 1;
    pixels_.assign(4, 255);
  }
}

Texture::~Texture() { Released().push_back(uid_); }

namespace {
// Read through the game's file layer (a phone reads its package), decoded here.
bool ReadImage(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgba) {
  const FileText file = TextFile::Load(path, FileLimits::kAsset);
  int channels = 0;
  stbi_uc* data = nullptr;
  if (file.ok() && !file.text.empty() && file.text.size() <= static_cast<std::size_t>(INT_MAX))
    data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.text.data()), static_cast<int>(file.text.size()),
                                 &w, &h, &channels, 4);
  if (!data) {
    // Remembers paths already warned about, so repeated loads of one bad file log once per run.
    static std::set<std::string> reported;
    const char* why = !file.ok() ? file.reason.c_str() : stbi_failure_reason() ? stbi_failure_reason() : "unknown";
    if (reported.insert(path).second)
      Log::Warning("Texture '{}' cannot be loaded ({}); drawing its plain colour instead", path, why);
    return false;
  }
  rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (!ReadImage(path, w, h, rgba)) return nullptr;
  return std::make_shared<Texture>(w, h, std::move(rgba), path);
}

std::shared_ptr<Texture> Texture::LoadLazily(const std::string& path, std::uint32_t fallback) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = path;
  t->uid_ = g_nextUid++;
  // An empty lazyPath_ means nothing is pending, so an empty path becomes "?" to make first use
  // still go through LoadNow.
  t->lazyPath_ = path.empty() ? std::string("?") : path;
  t->fallback_ = fallback;
  return t;
}

std::shared_ptr<Texture> Texture::Generate(int width, int height, std::function<std::vector<std::uint8_t>()> draw,
                                           std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->uid_ = g_nextUid++;
  t->width_ = width;
  t->height_ = height;
  t->draw_ = std::move(draw);
  return t;
}

void Texture::LoadNow() const {
  if (draw_) {
    auto draw = std::move(draw_);
    // Cleared before the call, so a draw function that asks this texture for its size does not
    // start LoadNow again.
    draw_ = nullptr;
    pixels_ = draw();
    // A drawing of the wrong size is a programming error; keep the size it has.
    if (pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
      pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0xFF);
    return;
  }
  const std::string path = std::move(lazyPath_);
  // A moved-from string has no guaranteed content, and loaded() tests for empty. Clearing before
  // the read also makes a failure final: the fallback stays.
  lazyPath_.clear();
  int w = 0, h = 0;
  if (ReadImage(path, w, h, pixels_)) {
    width_ = w;
    height_ = h;
    return;
  }
  width_ = height_ = 1;
  // Red is the top byte: 0xFF8000FF gives 255, 128, 0, 255.
  pixels_ = {static_cast<std::uint8_t>(fallback_ >> 24), static_cast<std::uint8_t>(fallback_ >> 16),
             static_cast<std::uint8_t>(fallback_ >> 8), static_cast<std::uint8_t>(fallback_)};
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height, std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->uid_ = g_nextUid++;
  t->renderTarget_ = true;
  t->Resize(width, height);
  return t;
}

void Texture::Resize(int width, int height) {
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  // Counts up even when the size is unchanged; a new render target is already at version 2.
  ++version_;
}

std::vector<std::uint64_t> Texture::TakeReleased() {
  std::vector<std::uint64_t> out;
  // The swap leaves the shared list empty, so each uid is handed out once.
  out.swap(Released());
  return out;
}

}  // namespace jm::platform

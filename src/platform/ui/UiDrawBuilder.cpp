/*
 * Walks the canvases and their nodes in order and appends four vertices and six indices for each
 * image or visible glyph. Context holds the open batch: Use picks it by canvas, sprite and clip,
 * and Quad then adds to it, so Use has to come first. Positions are computed in canvas units and
 * multiplied by the canvas's unit at the end. Texts keep their atlas places between builds, and
 * the atlas generation tells when those places, or the quads made from them, are out of date.
 */
#include "platform/ui/UiDrawBuilder.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace jm::platform {

namespace {

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

struct UiDrawBuilder::Context {
  GlyphAtlas& atlas;
  UiDrawList& out;
  float unit = 1;  // output units per canvas unit
  const UiCanvasInfo* canvas = nullptr;
  int canvasIndex = 0;

  // Opens a new batch when the texture, clip or canvas changes.
  void Use(const std::string& sprite, const UiRect& clipUnits) {
    // The clip is scaled before the comparison because batches store it in output units. Only the
    // last batch is compared: joining an earlier one would change which elements lie on top.
    const UiRect clip{clipUnits.x * unit, clipUnits.y * unit, clipUnits.width * unit, clipUnits.height * unit};
    if (!out.batches.empty()) {
      const UiBatch& b = out.batches.back();
      if (b.canvas == canvasIndex && b.sprite == sprite && b.clip.x == clip.x && b.clip.y == clip.y &&
          b.clip.width == clip.width && b.clip.height == clip.height)
        return;
    }
    UiBatch b;
    b.canvas = canvasIndex;
    b.world = canvas->world;
    b.model = canvas->model;
    b.sprite = sprite;
    b.clip = clip;
    b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    out.batches.push_back(std::move(b));
    // The new batch is still empty, so even a large quad can go straight into it.
    sealed = false;
  }

  // A large quad (a panel's full-screen backdrop) gets a batch of its own,
  // so its many pixels pay only for what it needs, not for the glyphs and
  // corners around it: a few more draw calls for far fewer shaded pixels.
  static constexpr float kOwnBatchPixels = 256 * 256;
  bool sealed = false;  // the last batch holds one large quad: the next quad opens another
  void OpenAgain() {
    // Copies the canvas, sprite and clip of the last batch, but starts with no indices and no
    // needs.
    UiBatch b = out.batches.back();
    b.needs = 0;
    b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    b.indexCount = 0;
    out.batches.push_back(std::move(b));
  }

  // A quad from p0 to p1 (top-left, bottom-right; x0 of the top edge shifted by skew).
  void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& color, UiVertexMode mode, float radius, float fill,
            float skew = 0) {
    // The area is in pixels only off world canvases, whose unit stays 1, so world quads never
    // count as large. A 512 by 128 quad has exactly 65536 pixels and does count.
    const bool large = !canvas->world && (p1.x - p0.x) * (p1.y - p0.y) >= kOwnBatchPixels;
    // A large quad needs an empty batch, and after one even a small quad must open the next.
    // Without the sealed check, the small quad's needs would be added to the large one's batch.
    if (sealed || (large && out.batches.back().indexCount > 0)) OpenAgain();
    sealed = large;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const Vec2 centre = (p0 + p1) * 0.5f, half = (p1 - p0) * 0.5f;
    // Clockwise from the top left, in the same order as the uvs. The indices below rely on it for
    // two triangles that share the diagonal from corner 0 to corner 2.
    const Vec2 corners[4] = {{p0.x + skew, p0.y}, {p1.x + skew, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
    const Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    out.vertices.resize(base + 4);
    UiVertex* v = &out.vertices[base];
    for (int k = 0; k < 4; ++k) {
      v[k].position = corners[k];
      v[k].uv = uvs[k];
      v[k].color = color;
      v[k].local = corners[k] - centre;
      v[k].halfSize = half;
      v[k].radius = radius;
      v[k].mode = static_cast<float>(mode);
      v[k].fill = fill;
    }
    const std::size_t i0 = out.indices.size();
    out.indices.resize(i0 + 6);
    std::uint32_t* ix = &out.indices[i0];
    ix[0] = base, ix[1] = base + 1, ix[2] = base + 2, ix[3] = base, ix[4] = base + 2, ix[5] = base + 3;
    UiBatch& batch = out.batches.back();
    batch.indexCount += 6;
    // Needs add up over the batch, so one rounded quad marks the whole batch as rounded.
    batch.needs |= static_cast<std::uint8_t>((mode == UiVertexMode::Glyph ? kUiAtlas : 0) |
                                             (mode == UiVertexMode::Sprite ? kUiSprite : 0) |
                                             (radius > 0 ? kUiRounded : 0) | (fill < 1 ? kUiRadial : 0));
  }
};

void UiDrawBuilder::Build(const UiLayoutPass& pass, GlyphAtlas& atlas, float pixelsPerPoint, UiDrawList& out) {
  // The second try starts from a cleared list. There is no third, so texts that keep overfilling
  // the atlas cannot hold up the frame in an endless loop.
  for (int attempt = 0; attempt < 2; ++attempt) {
    out.Clear();
    const std::uint32_t generation = atlas.generation();
    Context c{atlas, out, 1, nullptr, 0};
    const auto& canvases = pass.canvases();
    for (int ci = 0; ci < static_cast<int>(canvases.size()); ++ci) {
      c.canvas = &canvases[ci];
      c.canvasIndex = ci;
      // A scale of 1.5 at 2 pixels per point gives 3 pixels per canvas unit; world canvases stay
      // in their own units.
      c.unit = c.canvas->world ? 1.0f : c.canvas->scale * pixelsPerPoint;
      for (int n = c.canvas->firstNode; n < c.canvas->endNode; ++n) {
        const UiNode& node = pass.nodes()[n];
        if (node.alpha <= 0 || node.visual.width <= 0 || node.visual.height <= 0) continue;
        if (node.clip.width <= 0 || node.clip.height <= 0) continue;
        // The image goes first, so a text on the same node lies over it.
        if (node.image && node.image->enabled()) AddImage(c, node, *node.image);
        if (node.text && node.text->enabled()) AddText(c, node, *node.text);
      }
    }
    // A full atlas started over while building: the quads so far point at old places.
    if (atlas.generation() == generation) return;
  }
}

void UiDrawBuilder::AddImage(Context& c, const UiNode& node, const Image& image) {
  Color color = image.color;
  if (const Button* b = node.button; b && b->enabled())
    color = Mul(color, b->Tint(node.interactable && b->interactable));
  color.a *= node.alpha;
  // Clamped so that a fill outside 0 to 1 can neither stretch the quad past its rectangle nor turn
  // it inside out.
  const float fill = Clamp01(image.fillAmount);
  if (color.a <= 0 || fill <= 0) return;
  const UiRect& r = node.visual;
  Vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y + r.height};
  Vec2 uv0{0, 0}, uv1{1, 1};
  if (image.fill == ImageFill::Horizontal) {
    // The uv range shrinks with the quad, so the sprite is cropped and not squeezed: a width of
    // 200 filled to 0.25 shows the left quarter of the picture, 50 wide.
    p1.x = p0.x + r.width * fill;
    uv1.x = fill;
  } else if (image.fill == ImageFill::Vertical) {
    // y points down, so moving the top edge makes the fill rise from the bottom. At 0.3 the quad
    // keeps the lowest 30 percent and its uv starts at 0.7.
    p0.y = p1.y - r.height * fill;
    uv0.y = 1 - fill;
  }
  const bool sprite = !image.sprite.empty();
  // An image without a sprite uses the same empty name as texts, so panels and labels with the
  // same clip can share a batch.
  c.Use(sprite ? image.sprite : std::string(), node.clip);
  // All four corners get the same uv, the middle of the atlas's first texel. This replaces the
  // cropped uvs above; the fill still shows in the quad's corners.
  if (!sprite) uv0 = uv1 = {0.5f / static_cast<float>(c.atlas.size()), 0.5f / static_cast<float>(c.atlas.size())};
  const float scale = std::min(node.scale.x, node.scale.y);
  // No more than half the shorter side, where the two corners on it meet: a 40 by 100 rectangle
  // gets at most 20 canvas units.
  const float radius = std::min(image.cornerRadius * scale, std::min(r.width, r.height) * 0.5f) * c.unit;
  // A radial fill keeps the full quad and passes its fraction in the vertices. The straight fills
  // have already cut the quad, so they pass 1.
  c.Quad(p0 * c.unit, p1 * c.unit, uv0, uv1, color, sprite ? UiVertexMode::Sprite : UiVertexMode::Shape,
         std::max(radius, 0.0f), image.fill == ImageFill::Radial ? fill : 1.0f);
}

void UiDrawBuilder::AddText(Context& c, const UiNode& node, const Text& text) {
  // The runs are parsed with an alpha of 1, so the text's own alpha has to come in here.
  const float alpha = text.color.a * node.alpha;
  if (alpha <= 0 || text.text.empty()) return;
  // Laid out in the unscaled layout rectangle and scaled only when drawn, so a scale animation
  // does not move the line breaks. This must run before the cache check, as it is what raises
  // layoutVersion after a change.
  const TextLayout& layout = text.LayoutIn({node.layout.width, node.layout.height});
  if (layout.glyphs().empty()) return;
  c.Use(std::string(), node.clip);
  const Vec2 origin{node.visual.x, node.visual.y};
  const float pixelsPerUnit = node.scale.y * c.unit;
  Text::GlyphCache& cache = text.glyphCache_;
  const auto& glyphs = layout.glyphs();
  if (cache.layoutVersion != text.layoutVersion() || cache.atlasGeneration != c.atlas.generation() ||
      cache.pixelsPerUnit != pixelsPerUnit) {
    // Look the glyphs up in the atlas once per layout and drawn size.
    const std::uint32_t generation = c.atlas.generation();
    cache.glyphs.resize(glyphs.size());
    cache.rasterScale.resize(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const float px = glyphs[i].size * pixelsPerUnit;  // the size the glyph is seen at
      // The atlas holds whole pixel sizes, and rasterScale makes up the difference: a glyph seen
      // at 22.4 is rasterized at 22 and drawn about 1.018 times larger. A size that rounds to 0 is
      // not looked up and gets scale 0.
      const int raster = static_cast<int>(std::lround(px));
      cache.glyphs[i] = raster > 0 ? c.atlas.Get(*glyphs[i].font, glyphs[i].codepoint, raster) : GlyphAtlas::Glyph{};
      cache.rasterScale[i] = raster > 0 ? px / static_cast<float>(raster) : 0;
    }
    cache.layoutVersion = text.layoutVersion();
    // An atlas that started over midway leaves the first places stale: look again next time.
    cache.atlasGeneration = c.atlas.generation() == generation ? generation : ~0u;
    cache.pixelsPerUnit = pixelsPerUnit;
  }
  // The shadow first, so the letters lie over it.
  const bool shadowed = text.shadowColor.a > 0;
  // Layer 0 is the shadow and layer 1 the letters; without a shadow the loop starts at 1.
  for (int layer = shadowed ? 0 : 1; layer < 2; ++layer) {
    const Vec2 shift = layer == 0 ? text.shadowOffset * node.scale * c.unit : Vec2(0);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const PlacedGlyph& g = glyphs[i];
      const GlyphAtlas::Glyph& glyph = cache.glyphs[i];
      // Glyphs with no picture in the atlas need no quad.
      if (glyph.size.x <= 0) continue;
      const float k = cache.rasterScale[i];
      const Vec2 pen = (origin + g.pen * node.scale) * c.unit + shift;
      const Vec2 p0 = pen + glyph.offset * k, p1 = p0 + glyph.size * k;
      // Italics are the upright glyph with its top edge pushed right by a fifth of the quad's
      // height: 8 pixels for a quad 40 high.
      const float skew = g.italic ? (p1.y - p0.y) * 0.2f : 0.0f;
      Color col = layer == 0 ? text.shadowColor : g.color;
      // The shadow also takes the glyph's own alpha, so it fades with letters made translucent by
      // a colour tag. A shadow of 0.5 under a glyph of 0.5 in a text at 0.8 is drawn at 0.2.
      col.a *= layer == 0 ? alpha * g.color.a : alpha;
      c.Quad(p0, p1, glyph.uv0, glyph.uv1, col, UiVertexMode::Glyph, 0, 1, skew);
    }
  }
}

}  // namespace jm::platform

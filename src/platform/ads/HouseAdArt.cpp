/*
 * Builds the scene objects for house ads out of canvases, images, texts and buttons. The banner is
 * built once without content and hidden, and Dress then fills it from an ad, as often as needed.
 * The full-screen ad takes its content while it is being built. Both return pointers to the pieces
 * the caller has to drive, and children are found again by name, so the names used in building and
 * dressing must agree.
 */
#include "platform/ads/HouseAdArt.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"

namespace jm::platform {

namespace {
// The banner's canvas units per point of its AdSize (a 320x50 banner is 640x100).
constexpr float kBannerScale = 2.0f;
constexpr Color kTagColor{1.0f, 0.85f, 0.2f, 1};

SceneObject& Box(Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size,
                 Color color, float radius = 0) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, anchor, offset, size);
  auto& image = o.AddComponent<Image>();
  image.color = color;
  image.cornerRadius = radius;
  // Decoration lets touches through to the button beneath it; MakeButton turns this back on for
  // boxes that are to be pressed.
  image.raycastTarget = false;
  return o;
}

Text& Words(Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size, float fontSize,
            TextAlign align = TextAlign::Center) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, anchor, offset, size);
  auto& t = o.AddComponent<Text>();
  t.fontSize = fontSize;
  t.align = align;
  return t;
}

// Corner radius for an emblem of the given side. For side 72 a circle gets 36, half the side and
// so fully round, a pill 18, and a square 5.76, just enough to soften its corners.
float EmblemRadius(HouseAdShape shape, float side) {
  switch (shape) {
    case HouseAdShape::Circle: return side * 0.5f;
    case HouseAdShape::Pill: return side * 0.25f;
    case HouseAdShape::Square: break;
  }
  return side * 0.08f;
}

// The yellow tag every house ad wears, so that nobody takes it for a real one.
void SampleTag(Scene& scene, SceneObject& parent, Vec2 anchor, Vec2 offset, Vec2 size, float fontSize) {
  SceneObject& tag = Box(scene, parent, "LabelIklanContoh", anchor, offset, size, kTagColor, 6);
  Text& t = Words(scene, tag, "Text", {0.5f, 0.5f}, {0, 0}, size, fontSize);
  t.text = HouseAdArt::kSampleLabel;
  t.bold = true;
  t.color = Color(0.1f, 0.08f, 0.02f, 1);
}

// The object must already have an Image, since the lookup is not checked for null; add the image
// first.
Button& MakeButton(SceneObject& o) {
  o.GetComponent<Image>()->raycastTarget = true;
  return o.AddComponent<Button>();
}
}  // namespace

HouseAdArt::Banner HouseAdArt::BuildBanner(Scene& scene, AdSize size, AdPosition position) {
  Banner b;
  b.root = &scene.CreateObject("BANNER");
  // Behind every canvas of the host: its panels and notices always cover the banner.
  b.root->AddComponent<Canvas>().sortOrder = -1;
  // A 320x50 size gives 640x100 units. The top and bottom anchors use just the height of this, as
  // their width follows the screen.
  const Vec2 full(static_cast<float>(size.width) * kBannerScale, static_cast<float>(size.height) * kBannerScale);
  SceneObject& strip = scene.CreateObject("BannerIklan", b.root);
  auto& rect = strip.AddComponent<LayoutRect>();
  const bool top = position.anchor != AdAnchor::Bottom;
  if (position.anchor == AdAnchor::TopLeft) {
    // Vertical anchors count from the top, so {0, 0} is the top left corner. This placement has a
    // fixed size and ignores sideClearance.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.size = full;
  } else {
    // Across the top or bottom, clear of the corners: a narrow screen gets a narrower banner.
    rect.anchorMin = {0, top ? 0.0f : 1.0f};
    rect.anchorMax = {1, top ? 0.0f : 1.0f};
    rect.pivot = {0.5f, top ? 0.0f : 1.0f};
    // With anchors at both sides, the width is a difference from the parent's: a clearance of 300
    // on a 1920 canvas leaves 1320 units. A negative clearance counts as 0, so the strip cannot
    // grow past the screen.
    rect.size = {-2 * std::max(position.sideClearance, 0.0f), full.y};
  }
  // Moves the strip 16 units inward from its edge: down from the top, up from the bottom.
  rect.offset = {0, top ? 16.0f : -16.0f};
  auto& bg = strip.AddComponent<Image>();
  bg.cornerRadius = 14;
  MakeButton(strip);
  Box(scene, strip, "Lambang", {0, 0.5f}, {60, 0}, {72, 72}, Color::White());
  Words(scene, strip, "Judul", {0, 0}, {130, 10}, {0, 44}, 32, TextAlign::Left).bold = true;
  Words(scene, strip, "Isi", {0, 0}, {130, 52}, {0, 44}, 20, TextAlign::Left);
  // The texts run from beside the emblem to the tag.
  for (const char* name : {"Judul", "Isi"}) {
    auto* r = strip.FindChild(name)->GetComponent<LayoutRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0};
    r->pivot = {0, 0};
    // The width is again relative to the strip: 130 units are left for the emblem side and 150 for
    // the tag, so a 640 strip gives the texts 360.
    r->size.x = -130 - 150;
  }
  SampleTag(scene, strip, {1, 0}, {-12, 10}, {140, 34}, 20);
  b.strip = &strip;
  // Hidden at first, because the strip has no ad in it until Dress has run.
  b.root->SetActive(false);
  return b;
}

// Overwrites the colours, texts and emblem shape that depend on the ad, so a banner can be dressed
// again with another one. The sample tag keeps its own look. A banner that was not built has a
// null strip and is left alone.
void HouseAdArt::Dress(const Banner& banner, const HouseAd& ad) {
  if (!banner.strip) return;
  banner.strip->GetComponent<Image>()->color = ad.background;
  auto* emblem = banner.strip->FindChild("Lambang")->GetComponent<Image>();
  emblem->color = ad.accent;
  // The 72 must match the emblem's size in BuildBanner, or a circle would no longer come out
  // round.
  emblem->cornerRadius = EmblemRadius(ad.shape, 72);
  for (const auto& [name, text] : {std::pair{"Judul", &ad.title}, std::pair{"Isi", &ad.body}}) {
    Text* t = banner.strip->FindChild(name)->GetComponent<Text>();
    t->text = *text;
    t->color = ad.textColor;
  }
}

HouseAdArt::FullScreen HouseAdArt::BuildFullScreen(Scene& scene, const HouseAd& ad) {
  FullScreen f;
  f.root = &scene.CreateObject("IklanPenuh");
  f.root->AddComponent<Canvas>().sortOrder = 1000;  // over every game canvas
  SceneObject& back = scene.CreateObject("Latar", f.root);
  back.AddComponent<LayoutRect>().Stretch();
  back.AddComponent<Image>().color = ad.background;  // catches every touch behind it

  SceneObject& card = Box(scene, back, "KartuIklan", {0.5f, 0.5f}, {0, 10}, {1100, 640}, ad.background, 24);
  // The whole card is one button; the emblem and texts on it do not take touches themselves.
  f.body = &MakeButton(card);
  f.body->pressedColor = Color(0.9f, 0.9f, 0.9f, 1);
  Box(scene, card, "Lambang", {0.5f, 0}, {0, 50}, {220, 220}, ad.accent, EmblemRadius(ad.shape, 220));
  Text& title = Words(scene, card, "Judul", {0.5f, 0}, {0, 300}, {1040, 90}, 68);
  title.text = ad.title;
  title.bold = true;
  title.color = ad.textColor;
  Text& body = Words(scene, card, "Isi", {0.5f, 0}, {0, 410}, {1000, 140}, 40);
  body.text = ad.body;
  body.color = ad.textColor;

  // Hangs on the backdrop, at the top left of the screen, so it stays clear of the card's own
  // content.
  SampleTag(scene, back, {0, 0}, {150, 60}, {240, 64}, 34);
  // Its text is not set here; the caller writes it through the returned pointer.
  f.countdown = &Words(scene, back, "Hitungan", {0.5f, 1}, {0, -70}, {1200, 70}, 44);
  f.countdown->color = ad.textColor;
  f.countdown->shadowColor = Color(0, 0, 0, 0.6f);

  // A child of the backdrop and not of the card, so closing is a press target separate from the
  // ad's body. The radius of 48 is half the height of 96, which rounds the ends fully.
  SceneObject& close = Box(scene, back, kCloseButton, {1, 0}, {-110, 70}, {180, 96}, Color(0, 0, 0, 0.7f), 48);
  f.close = &MakeButton(close);
  Text& x = Words(scene, close, "Text", {0.5f, 0.5f}, {0, 0}, {180, 96}, 40);
  x.text = "Tutup";
  x.bold = true;
  return f;
}

}  // namespace jm::platform

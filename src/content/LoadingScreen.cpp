/*
 * Builds the scene loader's object with a full-screen canvas below it: a background picture and,
 * over that, a shaded band with caption, progress bar and spinner. The parts the loader works with
 * are handed to it through its fields, and the finished screen is left inactive. While a loader is
 * running, the build is skipped and that one is returned.
 */
#include "content/LoadingScreen.h"

#include <cmath>

#include "content/LoadingPictures.h"
#include "content/UiWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/ASyncSceneLoader.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr int kSpinnerDots = 8;

SceneObject& Spinner(Scene& scene, SceneObject& parent) {
  SceneObject& spinner = scene.CreateObject("Spinner", &parent);
  LayoutRect::Place(spinner, {1, 1}, {-110, -110}, {120, 120});
  for (int i = 0; i < kSpinnerDots; ++i) {
    const float a = 2 * static_cast<float>(M_PI) * static_cast<float>(i) / kSpinnerDots;
    SceneObject& dot = scene.CreateObject("Dot", &spinner);
    // Dot i sits i * 45 degrees round a circle of radius 46: dot 0 at (0, -46), dot 2 at (46, 0).
    // A corner radius of half the size makes each square a disc.
    LayoutRect::Place(dot, {0.5f, 0.5f}, {46 * std::sin(a), -46 * std::cos(a)}, {22, 22});
    auto& image = dot.AddComponent<Image>();
    image.cornerRadius = 11;
    image.color = UiWidgets::kAccent;
    image.raycastTarget = false;
  }
  return spinner;
}

}  // namespace

ASyncSceneLoader& BuildSceneLoader(Scene& scene) {
  // Must come before anything is created, or building the menu again would leave a second loader
  // and screen.
  if (ASyncSceneLoader* running = ASyncSceneLoader::instance) return *running;
  SceneObject& root = scene.CreateObject("ASyncSceneLoader");
  auto& loader = root.AddComponent<ASyncSceneLoader>();
  loader.loadingSprite = LoadingPictures::Register();

  SceneObject& screen = scene.CreateObject("LoadingScreen", &root);
  screen.AddComponent<Canvas>().sortOrder = 1000;  // over every panel and notice
  screen.AddComponent<LayoutRect>().Stretch();
  screen.AddComponent<Image>().color = Color::Black();  // blocks every click meanwhile
  loader.loadingScreenCanvas = screen;

  // Larger than any screen's canvas at 16:9, so a wide phone crops it instead of stretching it.
  SceneObject& picture = scene.CreateObject("LoadingBackground", &screen);
  // The size is 3.75 times the 640 x 360 pictures on both axes, so they keep their shape.
  LayoutRect::Place(picture, {0.5f, 0.5f}, {0, 0}, {2400, 1350});
  auto& background = picture.AddComponent<Image>();
  background.sprite = loader.loadingSprite.front();
  background.raycastTarget = false;
  loader.loadingBackground = background;

  SceneObject& band = scene.CreateObject("Band", &screen);
  auto& bandRect = LayoutRect::Place(band, {0.5f, 1}, {0, 0}, {0, 230});
  // Replaces the single anchor from Place with a span across the parent's full width; the width of
  // 0 then adds nothing to it.
  bandRect.anchorMin = {0, 1};
  bandRect.anchorMax = {1, 1};
  bandRect.pivot = {0.5f, 1};
  auto& shade = band.AddComponent<Image>();
  shade.color = {0, 0, 0, 0.6f};
  shade.raycastTarget = false;

  SceneObject& caption = scene.CreateObject("TextLoading", &band);
  LayoutRect::Place(caption, {0, 0}, {90, 40}, {900, 70}).pivot = {0, 0};
  auto& text = caption.AddComponent<Text>();
  text.text = "Memuat...";
  text.fontSize = 48;
  text.bold = true;
  text.align = TextAlign::Left;

  Slider& bar = UiWidgets::Slider(scene, band, "LoadingSlider", 28);
  bar.interactable = false;  // it shows the progress; nobody drags it
  auto& barRect = *bar.object().GetComponent<LayoutRect>();
  barRect.anchorMin = {0, 0};
  barRect.anchorMax = {1, 0};
  barRect.pivot = {0, 0};
  barRect.offset = {90, 130};
  // With the anchors spread, this is the band's width less 360: on a band 1920 wide the bar runs
  // from 90 to 1650, leaving 270 on the right for the spinner.
  barRect.size = {-360, 28};
  // Relies on the child names that UiWidgets::Slider gives its parts; a rename there must be
  // followed here.
  bar.object().FindChild("Track")->FindChild("Handle")->SetActive(false);
  loader.loadingSlider = bar;
  loader.spinnerLoadingScreen = Spinner(scene, band);
  screen.SetActive(false);
  return loader;
}

}  // namespace jm

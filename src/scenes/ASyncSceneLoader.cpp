/*
 * Carries a scene change from request to hand-over. A request, from the settings signal or a
 * direct call, is checked, puts up the loading screen and starts a routine that waits, polls the
 * load and releases the new scene. Meanwhile Tick animates the spinner. The loading_ flag ties
 * these together: it refuses a second request and keeps the spinner going until Finish clears it.
 */
#include "scenes/ASyncSceneLoader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "settings/SettingManager.h"

namespace jm {

using namespace jm::platform;

ASyncSceneLoader* ASyncSceneLoader::instance = nullptr;
Signal<> ASyncSceneLoader::OnSceneFinishLoaded;

void ASyncSceneLoader::OnCreate() {
  // An object whose claim fails leaves here, before it listens for changes or is kept across
  // scenes.
  if (!OneInstance::Claim(instance, *this)) return;
  change_ = Listen(SettingManager::onChangeScene, [this](const std::string& sceneName, bool& taken) {
    // `taken` lets one listener answer a change: whoever finds it set leaves the request alone.
    if (instance != this || taken) return;
    taken = true;
    LoadSceneBtn(sceneName);
  });
  SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  Engine::Current().KeepAcrossScenes(*root);
}

void ASyncSceneLoader::OnDestroyed() { OneInstance::Release(instance, *this); }

// The spinner turns in real time whenever the screen shows. The interface draws
// no rotation, so its dots (children, evenly round) brighten as the turn passes them.
void ASyncSceneLoader::Tick(float /*dt*/) {
  SceneObject* spinner = spinnerLoadingScreen.get();
  if (!loading_ || !spinner) return;
  spinAngle_ = std::fmod(spinAngle_ + rotateSpeed * Time::unscaledDeltaTime(), 360.0f);
  spinner->transform().SetLocalEulerAngles(Vec3(0, 0, -spinAngle_));
  const auto& dots = spinner->children();
  for (std::size_t i = 0; i < dots.size(); ++i) {
    Image* dot = dots[i]->GetComponent<Image>();
    if (!dot) continue;
    const float at = 360.0f * static_cast<float>(i) / static_cast<float>(dots.size());
    // The added 720 keeps the value positive for fmod. With 4 dots and a turn of 90, dot 1 is 0
    // behind and fully bright, dot 0 is 90 behind with alpha of about 0.73, and dot 2 is 270
    // behind at the floor of 0.2.
    const float behind = std::fmod(spinAngle_ - at + 720.0f, 360.0f);  // degrees since the turn passed it
    dot->color.a = 0.2f + 0.8f * std::max(0.0f, 1.0f - behind / 270.0f);
  }
}

void ASyncSceneLoader::LoadSceneBtn(const std::string& sceneName) {
  // Both refusals come before anything is changed, so a rejected request leaves the time scale and
  // the screen as they were.
  if (loading_) {
    Log::Warning("Scene loader: already loading; '{}' is ignored", sceneName);
    return;
  }
  if (!Engine::Current().HasScene(sceneName)) {
    Log::Error("Scene loader: unknown scene '{}'; staying in '{}'", sceneName, Engine::Current().scene().name());
    return;
  }
  Time::SetTimeScale(1);  // a scene left while paused does not start frozen
  if (Image* bg = loadingBackground.get(); bg && !loadingSprite.empty()) {
    const int n = static_cast<int>(loadingSprite.size());
    bg->sprite = loadingSprite[static_cast<std::size_t>(n > 1 ? Random::Shared().Range(0, n) : 0)];
  }
  if (Slider* bar = loadingSlider.get()) bar->SetValue(0);
  if (SceneObject* screen = loadingScreenCanvas.get()) screen->SetActive(true);
  // The screen covers the window: the scenes under it need not be drawn.
  if (Renderer* r = Renderer::Current()) r->SetWorldHidden(true);
  loading_ = true;
  StartRoutine(Loading(sceneName));
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first suspension.
Routine ASyncSceneLoader::Loading(std::string sceneName) {
  double elapsed = 0;
  while (elapsed < delayLoading) {
    elapsed += Time::unscaledDeltaTime();
    co_await NextFrame{};
  }
  SceneLoad* load = Engine::Current().LoadSceneAsync(sceneName);
  if (!load) {
    // No load was started, so the screen comes down and OnSceneFinishLoaded is not raised.
    Finish();
    co_return;
  }
  load->allowSceneActivation = false;
  // With activation held back, 0.9 counts as built, so the bar is rescaled: a progress of 0.45
  // shows as 0.5.
  while (load->progress() < 0.9f) {
    if (Slider* bar = loadingSlider.get()) bar->SetValue(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
    co_await NextFrame{};
  }
  co_await Wait{1.0};
  load->allowSceneActivation = true;
  // Clears loading_ before the signal, so a listener can request another change straight away.
  Finish();
  OnSceneFinishLoaded.Raise();
}

void ASyncSceneLoader::Finish() {
  loading_ = false;
  if (SceneObject* screen = loadingScreenCanvas.get()) screen->SetActive(false);
  if (Renderer* r = Renderer::Current()) r->SetWorldHidden(false);
}

}  // namespace jm

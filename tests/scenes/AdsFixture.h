#pragma once
// The "Gameplay" scene on a new game with an ad service of the test's choice
// (the local house-ad service in one of its test modes, or the null service),
// the interface toolkit and scripted input: ads are asked for by the player's
// own buttons and closed by the ad's own close button.
#include <memory>
#include <string>

#include "platform/ads/LocalAdService.h"
#include "platform/ads/NullAdService.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "scenes/AdBackgroundPanel.h"
#include "scenes/NPCGiveMoney.h"
#include "scenes/PanelRewardAd.h"
#include "support/GameplayFixture.h"
#include "ui/CanvasManager.h"

namespace jm::test {

class AdsFixture : public GameplayFixture {
 protected:
  AdsFixture() : GameplayFixture("ads") {}

  // mode empty: ads off (the null service).
  void Start(std::optional<platform::AdTestMode> mode, std::uint64_t seed = 5) {
    NewEngine(seed);
    engine->AddService<platform::Input>();
    if (mode) {
      platform::LocalAdConfig config;
      config.mode = *mode;
      engine->AddService<platform::LocalAdService>(std::move(config));
    } else {
      engine->AddService<platform::NullAdService>();
    }
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
  }

  CanvasManager& canvas() { return *gm().canvasManager; }
  bool Click(const std::string& name) { return ui->ClickByName(name); }
  void Settle() { Seconds(0.3); }

  platform::SceneObject* AdScreen() { return engine->persistentScene().Find("IklanPenuh"); }
  bool BackgroundOpen() { return AdBackgroundPanel::instance && AdBackgroundPanel::instance->isOpen(); }
  platform::SceneObject* SpinnerParent() {
    return AdBackgroundPanel::instance->spinnerLoadingScreen->parent();
  }
  bool Muted() { return platform::Audio::Current().allMuted(); }
  double TimeScale() { return platform::Time::timeScale(); }

  PanelRewardAd& Sign() { return *canvas().panelRewardAd->GetComponent<PanelRewardAd>(); }
  NPCGiveMoney& Gift() {
    return *engine->scene().FindIncludingInactive("Pemberi Hadiah")->GetComponent<NPCGiveMoney>();
  }

  // The reward-ad sign's panel, opened as the sign opens it, and its watch button.
  bool WatchAtSign() {
    canvas().SetPanelRewardAd(true);
    Settle();
    return Click("ButtonTontonIklan");
  }
  bool WatchAtGift() {
    Gift().OpenPanel();
    Settle();
    return Click("ButtonTontonIklan");
  }
  // Runs until the house ad covers the screen (false when it never does).
  bool UntilAdShows() {
    return RunUntil([&] { return AdScreen() != nullptr; }, 12);
  }
  // Waits out a rewarded ad's countdown and closes it with its own button.
  void WatchToEndAndClose() {
    Seconds(5.5);
    EXPECT_TRUE(Click("ButtonTutupIklanPenuh"));
    Frames(3);
  }
};

}  // namespace jm::test

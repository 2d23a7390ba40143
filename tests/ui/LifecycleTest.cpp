// The phone's app lifecycle, sent as the same SDL events the phone sends and
// taken in through the window's event pump: the background pauses, saves and
// mutes; the front brings the sound back behind the pause panel; the system
// ending the app saves and quits. A kill in the background (the engine torn
// down with no quit hook) loses nothing saved on the way there.
#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/window/OffscreenWindow.h"
#include "platform/window/WindowService.h"
#include "support/GameplayFixture.h"
#include "settings/SettingSingleton.h"
#include "ui/PauseManager.h"

namespace jm::test {
namespace {

class Lifecycle : public GameplayFixture {
 protected:
  Lifecycle() : GameplayFixture("lifecycle") {}

  // A night on a real (offscreen) SDL window, its money set to a mark no
  // earlier save holds.
  void StartNight(std::int32_t money) {
    NewEngine(11);
    engine->AddService<platform::WindowService>(OpenOffscreen(Sized(640, 360)));
    ASSERT_TRUE(LoadGameplay());
    Frames(30);
    ASSERT_TRUE(gm().HasGame());
    gm().SetMoneyPlayer(money);
    Frames(2);
  }
  void Send(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    engine->RunFrame();
  }
  // The next start of the game, in a fresh engine on the same data folder.
  bool NextStartLoadsMoney(std::int32_t money) {
    engine.reset();
    platform::PrefsStore::ResetShared();
    NewEngine(12);
    if (!LoadGameplay()) return false;
    Frames(3);
    return log.Contains(fmt::format("Saved game loaded: day 1 money {} ", money)) && gm().MoneyPlayer() == money;
  }
  bool Paused() const { return PauseManager::Instance && PauseManager::Instance->isPaused(); }
  bool Muted() const { return platform::Audio::Current().silenced(); }
};

TEST_F(Lifecycle, TheBackgroundPausesSavesAndMutesAndTheFrontComesBackBehindThePausePanel) {
  StartNight(43210);
  ASSERT_FALSE(Paused());
  ASSERT_FALSE(Muted());
  // Even a player who has the night run on behind other windows: the phone may kill it there.
  ASSERT_NE(SettingSingleton::Instance, nullptr);
  SettingSingleton::Instance->loadSettings->pauseOnFocusLoss = false;
  Send(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Muted());
  EXPECT_EQ(engine->clock().timeScale(), 0.0) << "held still at once";
  EXPECT_TRUE(log.Contains("Game saved: day 1 money 43210 "));

  Frames(30);  // however long it stays there
  Send(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_FALSE(Muted());
  EXPECT_TRUE(Paused()) << "the player resumes from the pause panel";
  EXPECT_EQ(engine->clock().timeScale(), 0.0);
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(Lifecycle, AKillInTheBackgroundLosesNothingSavedOnTheWayThere) {
  StartNight(55555);
  Send(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(NextStartLoadsMoney(55555)) << "no quit hook ran; the background's save holds";
}

TEST_F(Lifecycle, TheSystemEndingTheAppSavesQuitsAndTheSavedGameLoadsOnTheNextStart) {
  StartNight(24680);
  Send(SDL_APP_TERMINATING);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_TRUE(log.Contains("Game saved: day 1 money 24680 ")) << "saved in the frame it was told";
  EXPECT_TRUE(NextStartLoadsMoney(24680));
}

}  // namespace
}  // namespace jm::test

// The two gifts for watching an ad (the gift visitor and the reward-ad sign),
// the interstitial path, the once-a-night limit, the facade's refusals, the
// banner per scene, and a run with ads off.
#include <vector>

#include "npc/NpcManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "scenes/ASyncSceneLoader.h"
#include "scenes/AdsFixture.h"
#include "scenes/IklanManager.h"
#include "shift/TimeManager.h"

namespace jm::test {
namespace {

using platform::AdTestMode;

// Tests call Start first: it creates the engine with the chosen ad service and loads the night
// that gm(), canvas() and Gift() reach into.
class AdGiftsTest : public AdsFixture {};

TEST_F(AdGiftsTest, TheGiftVisitorOffersItsMoneyAndPaysItAsBonusWithANotice) {
  Start(AdTestMode::Fill);
  NPCGiveMoney& gift = Gift();
  ASSERT_TRUE(gift.object().activeInHierarchy());
  EXPECT_EQ(gift.keterangan,
            "Kamu bisa dapat <color=#00FF00>Uang</color> ini sebanyak <color=#00FF00>Rp. 5.000</color> dengan gratis, "
            "tapi kamu harus menonton iklan dulu ya.");
  // Read before the ad, so the later check measures the payment and not the starting money.
  const int money = gm().MoneyPlayer();
  ASSERT_TRUE(WatchAtGift());
  ASSERT_TRUE(UntilAdShows());
  WatchToEndAndClose();
  EXPECT_EQ(gm().MoneyPlayer(), money + 5000);
  // Compares the whole bonus, not a difference, so it also fails if anything else was booked as
  // bonus during this new game.
  EXPECT_EQ(gm().resultData.bonusIncome, 5000);
  EXPECT_TRUE(log.Contains("Notice: Mendapat Uang <color=#00FF00>Rp 5.000</color>"));
  // Tonight's gift is given: the offer says so and there is nothing to watch.
  EXPECT_EQ(gift.keteranganText->text, NPCRewardAd::kGivenTonight);
  // Click reports whether there was a button to press, so false here means the offer has no way to
  // start another ad.
  EXPECT_FALSE(Click("ButtonTontonIklan"));
}

TEST_F(AdGiftsTest, EachGiftPaysOnceANightAndComesBackTheNextNight) {
  Start(AdTestMode::Fill);
  const int amount = Sign().amountReward;
  ASSERT_TRUE(WatchAtSign());
  ASSERT_TRUE(UntilAdShows());
  WatchToEndAndClose();
  Settle();
  EXPECT_EQ(gm().resultData.bonusIncome, amount);
  // The panel is opened afresh after the payment, to show that the refusal holds for a new visit
  // and not just for the panel that was paid.
  canvas().SetPanelRewardAd(true);
  Settle();
  EXPECT_EQ(Sign().textKeterangan->text, PanelRewardAd::kGivenTonight);
  EXPECT_FALSE(Click("ButtonTontonIklan"));
  canvas().SetPanelRewardAd(false);
  Settle();

  // Moves the day number alone, without playing the end of the night. The gift has to come back on
  // that number, so a limit reset by some other step of the day change would fail here.
  ++gm().day;  // the next night
  canvas().SetPanelRewardAd(true);
  Settle();
  EXPECT_EQ(Sign().textKeterangan->text,
            "Kamu bisa dapat uang <color=#00FF00>Rp 5.000</color> dengan gratis, tapi kamu harus menonton iklan dulu ya.");
  ASSERT_TRUE(Click("ButtonTontonIklan"));
  ASSERT_TRUE(UntilAdShows());
  WatchToEndAndClose();
  // One booking for each of the two nights; the refused click in between must add none.
  EXPECT_EQ(log.Count("Booking: income index 2"), 2);
}

// An interstitial gift pays when a shown ad closes, never for one that could
// not load or open.
struct InterstitialCase {
  const char* name;
  AdTestMode mode;
  bool pays;
  // A piece of the log expected in this case. The show error is cut off before its code, so the
  // check does not depend on the details that follow.
  const char* line;
};

// Runs the same body once for each InterstitialCase, with a fresh fixture each time.
class InterstitialGiftTest : public AdsFixture, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialGiftTest, PaysOnlyForAShownAndClosedAd) {
  const InterstitialCase& c = GetParam();
  Start(c.mode);
  // Switches the visitor from a rewarded to an interstitial ad before the panel opens, so the same
  // button takes the other path.
  Gift().rewardedAd = false;
  ASSERT_TRUE(WatchAtGift());
  if (c.pays) {
    ASSERT_TRUE(UntilAdShows());
    // Two frames after the ad appears the close button must not react yet; 2.1 seconds later it
    // must. The pair brackets the wait from both sides.
    Frames(2);
    EXPECT_FALSE(Click("ButtonTutupIklanPenuh")) << "an interstitial can be closed only after a short wait";
    Seconds(2.1);
    EXPECT_TRUE(Click("ButtonTutupIklanPenuh"));
  }
  // Leaves time for the failing modes to report their error and for the shown ad to finish
  // closing, so the checks below see the settled state in all three cases.
  Seconds(3);
  EXPECT_EQ(gm().resultData.bonusIncome, c.pays ? Gift().giveMoneyAmount : 0);
  EXPECT_TRUE(log.Contains(c.line)) << c.line;
  EXPECT_FALSE(BackgroundOpen());
  EXPECT_FALSE(Muted());
}

// The last argument names the runs after the case, giving test names that end in /fill, /nofill
// and /showerror. Names must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, InterstitialGiftTest,
    ::testing::Values(InterstitialCase{"fill", AdTestMode::Fill, true, "ContentClosed"},
                      InterstitialCase{"nofill", AdTestMode::NoFill, false, "Interstitial ad is not ready yet."},
                      InterstitialCase{"showerror", AdTestMode::ShowError, false,
                                       "Interstitial ad failed to open full screen content with error : "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdGiftsTest, ASecondFullScreenAdIsRefusedWhileOneShows) {
  Start(AdTestMode::Fill);
  ASSERT_TRUE(WatchAtGift());
  ASSERT_TRUE(UntilAdShows());
  // Calls the facade directly, since the panel's button is not the thing under test. The callbacks
  // fail the test whenever they run, so a payment that arrives late, while the first ad is closed,
  // is caught too.
  IklanManager::instance->RewardedShowAd([] { FAIL() << "a refused ad paid"; });
  IklanManager::instance->InterstitialShowAd([] { FAIL() << "a refused ad paid"; });
  EXPECT_TRUE(log.Contains("Rewarded ad refused: another full-screen ad is on screen."));
  EXPECT_TRUE(log.Contains("Interstitial ad refused: another full-screen ad is on screen."));
  WatchToEndAndClose();
  // The refused requests must not disturb the ad on screen: it still pays, and once.
  EXPECT_EQ(log.Count("Booking: income index 2"), 1);
}

TEST_F(AdGiftsTest, NoAdComesOverQuestioningTheDayChangeOrBeforeTheNight) {
  Start(AdTestMode::Fill);
  // A state that forbids ads: set enters it, unset leaves it, and why is the reason the log must
  // give.
  struct Guard {
    const char* why;
    std::function<void()> set, unset;
  };
  const std::vector<Guard> guards = {
      {"a visitor is being questioned", [&] { canvas().panelDialog->SetActive(true); },
       [&] { canvas().panelDialog->SetActive(false); }},
      {"the night is over", [&] { gm().timeManager->isDayEnd = true; }, [&] { gm().timeManager->isDayEnd = false; }},
      {"the first night has not begun", [&] { gm().day = 0; }, [&] { gm().day = 1; }},
  };
  for (const Guard& g : guards) {
    g.set();
    IklanManager::instance->RewardedShowAd([] { FAIL() << "a refused ad paid"; });
    Frames(2);
    EXPECT_TRUE(log.Contains(std::string("Rewarded ad refused: ") + g.why + ".")) << g.why;
    EXPECT_FALSE(BackgroundOpen()) << g.why;
    // Undone before the next round, so that each refusal comes from its own guard and not from one
    // left over.
    g.unset();
  }
  // Checked after all three rounds: a refusal has to come before any loading starts, not after an
  // ad was fetched.
  EXPECT_FALSE(log.Contains("Loading rewarded ad."));
}

TEST_F(AdGiftsTest, NothingAsksForAnAdAsTheNightStarts) {
  Start(AdTestMode::Fill);
  // Long enough for a request made a little after the start to reach the log, not just one from
  // the first frame.
  Seconds(3);
  EXPECT_FALSE(log.Contains("Loading rewarded ad."));
  EXPECT_FALSE(log.Contains("Loading interstitial ad."));
  EXPECT_FALSE(BackgroundOpen());
}

TEST_F(AdGiftsTest, WithAdsOffTheGiftVisitorStaysAwayAndTheSignHasNoAd) {
  Start(std::nullopt);
  EXPECT_FALSE(Gift().object().activeInHierarchy());
  EXPECT_EQ(engine->persistentScene().Find("BANNER"), nullptr) << "a banner with ads off";
  canvas().SetPanelRewardAd(true);
  Settle();
  EXPECT_EQ(Sign().textKeterangan->text, PanelRewardAd::kNoAd);
  EXPECT_FALSE(Click("ButtonTontonIklan"));
  // With no button to press, the request goes straight to the facade, which must answer with a
  // load error and never call back to pay.
  IklanManager::instance->RewardedShowAd([] { FAIL() << "ads off paid"; });
  Seconds(1);
  EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : Code: 3, Message: No fill."));
  EXPECT_EQ(gm().resultData.bonusIncome, 0);
  EXPECT_FALSE(BackgroundOpen());
}

// The banner: top centre in "Gameplay", clear of the money, day and clock at
// every screen shape, behind the game's canvases after 2.5 s, gone elsewhere.
TEST_F(AdGiftsTest, TheBannerShowsInGameplayOnlyAndNeverOverTheStatusTexts) {
  Start(AdTestMode::Fill);
  Seconds(1);
  platform::SceneObject* banner = engine->persistentScene().Find("BANNER");
  ASSERT_NE(banner, nullptr) << "no banner in Gameplay, the program's first scene";
  // Four shapes from wide to nearly square: 1280x720 is 16:9, 2340x1080 about 2.17:1, 1024x768 is
  // 4:3 and 1920x1200 is 16:10.
  for (platform::Vec2 screen : {platform::Vec2{1280, 720}, {2340, 1080}, {1024, 768}, {1920, 1200}}) {
    ui->SetScreenSize(screen);
    // Laid out by hand, so the rectangles read below belong to the new size without running a
    // frame.
    ui->Layout();
    const platform::UiRect strip = banner->FindChild("BannerIklan")->GetComponent<platform::LayoutRect>()->rect();
    EXPECT_GT(strip.width, 300) << screen.x << "x" << screen.y;
    for (const auto* text : {canvas().textMoneyPlayer.get(), canvas().textDay.get(), canvas().textTimer.get()}) {
      const platform::UiRect r = text->object().GetComponent<platform::LayoutRect>()->rect();
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // A text spanning x 0 to 200 and a strip starting at 300 pass on the first test whatever
      // their heights; edges that just touch count as apart.
      const bool apart = r.x + r.width <= strip.x || strip.x + strip.width <= r.x || r.y + r.height <= strip.y ||
                         strip.y + strip.height <= r.y;
      EXPECT_TRUE(apart) << text->object().name() << " under the banner at " << screen.x << "x" << screen.y;
    }
  }
  // With the second run at the top this makes three seconds, past the 2.5 s after which the banner
  // drops behind.
  Seconds(2);
  EXPECT_EQ(banner->GetComponent<platform::Canvas>()->sortOrder, -1);

  // Through the scene loader to the main menu and back.
  ASSERT_NE(ASyncSceneLoader::instance, nullptr);
  ASyncSceneLoader::instance->LoadSceneBtn("MainMenu");
  ASSERT_TRUE(RunUntil([] { return !ASyncSceneLoader::instance->loading(); }, 15));
  Frames(2);
  ASSERT_EQ(engine->scene().name(), "MainMenu");
  // The pointer found in the first night is still good here and below because the banner lives in
  // the persistent scene, which the scene change leaves alone.
  EXPECT_FALSE(banner->activeInHierarchy()) << "the banner outlived Gameplay";
  EXPECT_TRUE(log.Contains("Hiding banner view."));
  ASyncSceneLoader::instance->LoadSceneBtn("Gameplay");
  ASSERT_TRUE(RunUntil([] { return !ASyncSceneLoader::instance->loading(); }, 15));
  Seconds(1);
  EXPECT_TRUE(banner->activeInHierarchy()) << "no banner back in Gameplay";
  EXPECT_EQ(log.Count("Creating banner view."), 1) << "the banner view is made once and reused";
}

}  // namespace
}  // namespace jm::test

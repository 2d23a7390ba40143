// A scripted night of the built game: the player walks from the bed to the
// reward-ad sign, opens its panel, watches the house ad to its end and closes
// it. With the house ads the gift is booked once with its notice and the banner
// shows in "Gameplay"; with ads off nothing is paid, nothing plays and the
// gift visitor stays away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/TextFile.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(AdsNight, TheRewardAdSignPaysOnceForAWatchedAdAndNothingWithAdsOff) {
  jm::test::TempDir dir("e2e-ads");
  const auto route = jm::platform::TextFile::Read(std::string(JM_SOURCE_DIR) + "/tests/e2e/player_route_rewardad.txt");
  ASSERT_TRUE(route);
  const auto input = dir / "night.txt";
  // The panel opens at 360; the ad loads in half a second and counts down five.
  std::ofstream(input) << *route << "400 click ButtonTontonIklan\n760 click ButtonTutupIklanPenuh\n";
  struct Case {
    const char* mode;
    bool ads;
  };
  for (const Case c : {Case{"fill", true}, Case{"off", false}}) {
    SCOPED_TRACE(c.mode);
    const auto r = jm::test::RunGame({"--headless", "--scene", "Gameplay", "--fixed-dt", "0.0166667", "--seed", "3",
                                      "--frames", "800", "--ads", c.mode, "--input", input.string(), "--data-dir",
                                      (dir / c.mode).string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Panel open: PanelRewardAd"), std::string::npos) << "the route reaches the sign";
    EXPECT_EQ(Count(r.output, "Booking: income index 2 amount 5000"), c.ads ? 1 : 0) << r.output;
    EXPECT_EQ(Count(r.output, "Notice: Mendapat Uang <color=#00FF00>Rp 5.000</color>") > 0, c.ads);
    EXPECT_EQ(r.output.find("Showing rewarded ad.") != std::string::npos, c.ads);
    EXPECT_EQ(r.output.find("Showing banner view.") != std::string::npos, c.ads);
    EXPECT_EQ(r.output.find("the gift figure stays away") != std::string::npos, !c.ads);
    EXPECT_NE(r.output.find("Full-screen ad over: game time and sound restored") != std::string::npos, !c.ads);
  }
}

}  // namespace

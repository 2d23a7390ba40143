#include <fmt/format.h>

#include "ItemsFixture.h"
#include "items/ItemPulse.h"
#include "items/ItemTemperature.h"
#include "platform/ui/Text.h"
#include "shift/GameData.h"

using namespace jm;
using namespace jm::platform;

namespace {

class ToolReading : public test::ItemsFixture {};

// The reading string's number, as shown.
float Number(const std::string& text) { return std::stof(text); }

}  // namespace

TEST_F(ToolReading, TheThermometerRaisedAtAWaitingVisitorReadsItsTemperatureAndTheVerdictOfTheBounds) {
  Start();
  auto& thermo = One<ItemTemperature>("Termometer");
  Clear(thermo, kRoom);
  PickUp(thermo);
  ASSERT_EQ(player->holdItem.get(), &thermo);
  EXPECT_EQ(thermo.textTemperature->text, "---");
  NpcController& npc = FaceWaitingVisitor();
  const GameData& bounds = *gm().gameData;
  struct Case {
    float truth;
    const char* word;
  };
  // Inside, at both ends, and outside on both sides of 35..38.
  const Case cases[] = {{36.5f, "Normal"}, {35.0f, "Normal"}, {38.0f, "Normal"}, {38.2f, "Tidak Normal"},
                        {41.0f, "Tidak Normal"}, {29.0f, "Tidak Normal"}};
  Interact();  // raise
  EXPECT_TRUE(thermo.isUsing);
  for (const Case& c : cases) {
    npc.npcData.npcTemperature = c.truth;
    ASSERT_EQ(bounds.IsNormalTemperature(c.truth), std::string(c.word) == "Normal");
    Seconds(1.2);  // the next cycle reads the new value
    const std::string& shown = thermo.textTemperature->text;
    ASSERT_TRUE(shown.ends_with("°")) << shown;
    EXPECT_GE(Number(shown), c.truth + thermo.minModifier - 0.051f) << shown;
    EXPECT_LE(Number(shown), c.truth + thermo.maxModifier + 0.051f) << shown;
    EXPECT_EQ(shown, fmt::format("{:.1f}°", Number(shown)));  // one decimal
    EXPECT_EQ(thermo.textDetail->text, c.word) << c.truth;
    EXPECT_EQ(thermo.textDetail->color, std::string(c.word) == "Normal" ? thermo.colorGreen : thermo.colorRed);
  }
  // Looking away keeps the last reading for the rest of its second, then shows nothing found.
  LookAt(Eye() + Vec3(-3, 0, 0));
  Seconds(1.2);
  EXPECT_EQ(thermo.textTemperature->text, "---");
  EXPECT_EQ(thermo.textDetail->text, "Tidak Terdeteksi");
  // Lowering puts it back to the held pose after half a second.
  Interact();
  Seconds(0.6);
  EXPECT_FALSE(thermo.isUsing);
  EXPECT_NEAR(glm::length(thermo.transform().localPosition() - thermo.offsetPos), 0, 1e-5);
}

TEST_F(ToolReading, ThePulseMeterBeatsWithAPulseAndShowsTheFlatLineOfANoPulseGhost) {
  Start();
  auto& pulse = One<ItemPulse>("Pengukur Nadi");
  Clear(pulse, kRoom);
  PickUp(pulse);
  ASSERT_EQ(player->holdItem.get(), &pulse);
  NpcController& npc = FaceWaitingVisitor();
  Interact();
  struct Case {
    int truth;
    const char* word;
  };
  const Case cases[] = {{72, "Normal"}, {60, "Normal"}, {99, "Normal"}, {100, "Tidak Normal"}, {130, "Tidak Normal"},
                        {45, "Tidak Normal"}, {0, "Tidak Normal"}};
  for (const Case& c : cases) {
    npc.npcData.npcPulse = c.truth;
    Seconds(1.35);  // past the running cycle, inside the next reading's beating second
    const std::string& shown = pulse.textPulse->text;
    ASSERT_TRUE(shown.ends_with(" <size=50%>BPM</size>")) << shown;
    const int value = std::stoi(shown);
    if (c.truth == 0) {
      EXPECT_EQ(value, 0) << "no error is added to an absent pulse";
    } else {
      EXPECT_GE(value, c.truth + pulse.minModifier);
      EXPECT_LE(value, c.truth + pulse.maxModifier - 1);
    }
    EXPECT_EQ(pulse.textDetail->text, c.word) << c.truth;
    EXPECT_EQ(pulse.adaPulse->activeSelf(), c.truth != 0);
    EXPECT_EQ(pulse.gaAdaPulse->activeSelf(), c.truth == 0);
  }
  // A bag change while it is up snaps it down and shows the empty state.
  Press(Key::Digit1);
  EXPECT_FALSE(pulse.isUsing);
  EXPECT_EQ(pulse.textPulse->text, "---");
  EXPECT_FALSE(pulse.adaPulse->activeSelf());
  EXPECT_FALSE(pulse.gaAdaPulse->activeSelf());
}

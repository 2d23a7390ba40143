// One tap of the interact key at the counter, as a player taps it: the key goes
// down and up again between two frames (a quick finger, or one long frame on a
// loaded machine). A tap while the view is on a waiting visitor opens the
// dialog, also on the very frame the visitor starts waiting or the view comes
// onto it; a tap on a visitor who is not waiting opens nothing.
#include <functional>

#include "items/ItemsFixture.h"
#include "ui/CanvasManager.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class CounterTap : public ItemsFixture {
 protected:
  bool DialogOpen() { return gm().canvasManager->panelDialog->activeSelf(); }
  // Down and up within one frame.
  void Tap() {
    input->FeedKey(Key::E, true);
    input->FeedKey(Key::E, false);
    Frames(1);
  }
  Vec3 Chest(const NpcController& npc) { return npc.transform().position() + Vec3(0, 1.2f, 0); }
};

TEST_F(CounterTap, OneTapOpensTheDialogExactlyWhenAWaitingVisitorIsInView) {
  struct Case {
    const char* moment;
    std::function<void()> lead;  // what happens up to the frame of the tap
    bool opens = true;
  };
  const Case cases[] = {
      {"on the frame the visitor starts waiting",
       [this] {
         const Vec3 spot = NpcManager::Instance->positionWaiting->transform().position();
         PlacePlayer({spot.x, 0, spot.z - 2.0f});
         LookAt(spot + Vec3(0, 1.2f, 0));
         ASSERT_TRUE(RunUntil([&] { return Waiting() != nullptr; }, 40));
       }},
      {"on the frame the view comes onto the waiting visitor",
       [this] {
         const Vec3 chest = Chest(FaceWaitingVisitor());
         LookAt(chest + Vec3(0, 0, -8));  // behind the player
         ASSERT_EQ(player->playerStateEnum, PlayerState::NotHoldItemState);
         LookAt(chest);
       }},
      {"long after the visitor started waiting", [this] { FaceWaitingVisitor(), Seconds(2); }},
      {"on a visitor still walking in",
       [this] {
         ASSERT_TRUE(RunUntil([&] { return NpcManager::Instance->npcCurrent.get() != nullptr; }, 10));
         NpcController& npc = *NpcManager::Instance->npcCurrent.get();
         Seconds(1);
         const Vec3 at = npc.transform().position();
         PlacePlayer({at.x, 0, at.z - 2.0f});
         LookAt(Chest(npc));
         ASSERT_EQ(npc.npcData.npcState, NpcState::Start);
       },
       false},
      {"on a visitor judged and walking off",
       [this] {
         NpcController& npc = FaceWaitingVisitor();
         gm().SetNpcAction(NpcAction::Quit);
         Frames(1);
         LookAt(Chest(npc));
         ASSERT_EQ(npc.npcData.npcState, NpcState::Quit);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    Start({});
    c.lead();
    Tap();
    EXPECT_EQ(DialogOpen(), c.opens);
    engine.reset();
    PrefsStore::ResetShared();
  }
}

}  // namespace
}  // namespace jm::test

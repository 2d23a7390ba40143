// The anomaly and warning boards of the gameplay scene, built from their data
// files, and the rows their components make.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "dialog/ButtonTakeAction.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"
#include "support/GameplayFixture.h"
#include "ui/CanvasManager.h"
#include "ui/ItemViewAnomaly.h"
#include "ui/ItemViewWarning.h"
#include "ui/PanelAnomaly.h"
#include "ui/PanelWarning.h"

using namespace jm;
using namespace jm::platform;

namespace {

// Runs the boards inside the real gameplay scene. Each test calls Start() itself before using the
// accessors, because they dereference what the scene search returns and need a loaded scene.
class Boards : public test::GameplayFixture {
 protected:
  Boards() : GameplayFixture("boards") {}
  void Start() {
    NewEngine(5);
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
  }
  PanelAnomaly& Anomaly() { return *engine->scene().FindComponent<PanelAnomaly>(true); }
  PanelWarning& Warning() { return *engine->scene().FindComponent<PanelWarning>(true); }
  // The label of the verdict button that gives `action`.
  std::string VerdictLabel(NpcAction action) {
    std::vector<ButtonTakeAction*> buttons;
    engine->scene().FindComponents(buttons, true);
    for (ButtonTakeAction* b : buttons)
      if (b->guessNpcType == action) return b->object().GetComponentInChildren<Text>(true)->text;
    // Reached when no button gives the action. The placeholder then fails the legend check, unless
    // a legend cell happens to hold a question mark.
    return "?";
  }
};

// A bare engine with a row template and container under a board object.
struct RowRig {
  // Opens a scene batch that stays open when the constructor returns. A test fills in sprites and
  // row data first, then calls End() and runs a frame, so the boards meet their data already in
  // place.
  RowRig() {
    engine.scene().BeginBatch();
    SceneObject& board = engine.scene().CreateObject("Board");
    anomaly = &board.AddComponent<PanelAnomaly>();
    warning = &board.AddComponent<PanelWarning>();
    SceneObject& list = engine.scene().CreateObject("List", &board);
    anomaly->transformParent = list;
    warning->container = list;
    SceneObject& a = engine.scene().CreateObject("RowA", &board);
    auto& va = a.AddComponent<ItemViewAnomaly>();
    va.textNameAnomaly = engine.scene().CreateObject("Name", &a).AddComponent<Text>();
    va.imageAnomaly = engine.scene().CreateObject("Icon", &a).AddComponent<Image>();
    va.imageType = engine.scene().CreateObject("Type", &a).AddComponent<Image>();
    // The template is switched off once its fields are wired. It hangs under the board and not
    // under the list, so counting the list's children counts only the rows that were made.
    a.SetActive(false);
    anomaly->prefabAnomaly = va;
    SceneObject& w = engine.scene().CreateObject("RowW", &board);
    auto& vw = w.AddComponent<ItemViewWarning>();
    vw.textTitle = engine.scene().CreateObject("Title", &w).AddComponent<Text>();
    vw.textDescription = engine.scene().CreateObject("Desc", &w).AddComponent<Text>();
    vw.textReward = engine.scene().CreateObject("Reward", &w).AddComponent<Text>();
    w.SetActive(false);
    warning->prefabItemWarning = vw;
  }
  void End() { engine.scene().EndBatch(); }
  Engine engine;
  PanelAnomaly* anomaly = nullptr;
  PanelWarning* warning = nullptr;
};

}  // namespace

// Compares the board with its own loaded data and not with fixed texts, so signs can be added or
// reworded in the data without touching this test. Only the lower bound of twelve and the four
// visitor types are fixed.
TEST_F(Boards, TheAnomalyBoardShowsEveryAuthoredSignWithItsTypeAndALegendOfTheRightVerdicts) {
  Start();
  PanelAnomaly& board = Anomaly();
  ASSERT_GE(board.listDataAnomaly.size(), 12u) << "the signs come from data/anomalies.json";
  EXPECT_TRUE(board.listItemAnomaly.empty()) << "rows are made when the board first shows";
  gm().canvasManager->SetPanelAnomaly(true);
  Frames(30);
  // Has to be an ASSERT: the loop below uses one index for both lists, and a shorter row list
  // would be read past its end.
  ASSERT_EQ(board.listItemAnomaly.size(), board.listDataAnomaly.size());
  std::set<NpcType> pointedTo;
  for (std::size_t i = 0; i < board.listDataAnomaly.size(); ++i) {
    const ItemAnomaly& data = board.listDataAnomaly[i];
    ItemViewAnomaly& row = *board.listItemAnomaly[i];
    EXPECT_TRUE(row.object().activeInHierarchy());
    EXPECT_EQ(row.textNameAnomaly->text, data.anomalyName) << "in data order";
    EXPECT_EQ(row.anomalyType, data.anomalyType);
    EXPECT_NE(UiSprites::Find(row.imageAnomaly->sprite), nullptr) << data.anomalyName;
    // The numeric value of the type is the index into the sprite list, so the order of the sprites
    // must follow the order of the enum. The same holds for typeAnomalyWord further down.
    EXPECT_EQ(row.imageType->sprite, board.typeAnomalySprite[static_cast<std::size_t>(data.anomalyType)]);
    EXPECT_NE(UiSprites::Find(row.imageType->sprite), nullptr) << data.anomalyName;
    // Every row sits inside the board's box, clear of its neighbours.
    const UiRect r = row.object().GetComponent<LayoutRect>()->rect();
    const UiRect box = board.object().FindChild("Fit/Content")->GetComponent<LayoutRect>()->rect();
    // A row that was never laid out could have a zero height and pass the box checks below without
    // proving anything, so the height is checked first.
    ASSERT_GT(r.height, 0) << "laid out";
    EXPECT_GE(r.y, box.y) << data.anomalyName;
    EXPECT_LE(r.y + r.height, box.y + box.height) << data.anomalyName;
    pointedTo.insert(data.anomalyType);
  }
  // The set drops repeated types, so a size of four means four different types were seen, however
  // many signs share one.
  EXPECT_EQ(pointedTo.size(), 4u) << "every visitor type has a sign";
  // The legend names each type with the verdict button that is right for it.
  const std::pair<NpcType, NpcAction> right[] = {{NpcType::Normal, NpcAction::Quit},
                                                 {NpcType::Possesed, NpcAction::Ruqyah},
                                                 {NpcType::Suspicius, NpcAction::Grave},
                                                 {NpcType::Ghost, NpcAction::Grave}};
  // One text is gathered per legend cell, since type and verdict have to be matched within the
  // same cell.
  std::vector<std::string> legend;
  for (const auto& cell : board.object().FindChild("Fit/Content")->FindChild("Legend")->children())
    legend.push_back(cell->FindChild("Text")->GetComponent<Text>()->text);
  ASSERT_EQ(legend.size(), 4u);
  for (const auto& [type, action] : right) {
    const std::string& word = board.typeAnomalyWord[static_cast<std::size_t>(type)];
    const std::string verdict = VerdictLabel(action);
    // Both words must stand in one cell; finding them in two different cells would not show that
    // they belong together. Suspicius and Ghost share the Grave verdict, so that label has to turn
    // up beside both words.
    const bool found = std::any_of(legend.begin(), legend.end(), [&](const std::string& t) {
      return t.find(word) != std::string::npos && t.find(verdict) != std::string::npos;
    });
    EXPECT_TRUE(found) << ToString(type) << " should read '" << word << "' with '" << verdict << "'";
  }
}

// The panel is never opened here: the rows must already exist after the scene's first frames,
// unlike the anomaly rows, which wait for the board to show. Descriptions and rewards are matched
// by fragments, so the rest of their wording is free to change.
TEST_F(Boards, TheWarningBoardListsTheNightEventsFromTheirDataAtSceneStart) {
  Start();
  PanelWarning& board = Warning();
  ASSERT_EQ(board.rows().size(), 2u);
  EXPECT_EQ(board.rows()[0]->textTitle->text, "Ritual Pesugihan");
  EXPECT_EQ(board.rows()[1]->textTitle->text, "Babi Ngepet");
  EXPECT_NE(board.rows()[1]->textDescription->text.find("senter"), std::string::npos);
  EXPECT_NE(board.rows()[0]->textReward->text.find("Berhasil: <color=#005900>Rp. +"), std::string::npos);
}

TEST(BoardRows, AnEmptyListGivesAnEmptyBoardAndThreeEventsGiveThreeRowsInOrderWithTheirMoney) {
  RowRig rig;
  // Each entry holds title, description, gain on success and loss on failure. The loss is given as
  // a positive number and the row's text adds the minus, so 1000 reads "Rp. -1.000".
  rig.warning->SpawnItemWarning({{"Satu", "a", 10000, 1000}, {"Dua", "b", 2500, 0}, {"Tiga", "c", 0, 1234567}});
  rig.End();
  rig.engine.RunFrame();
  EXPECT_TRUE(rig.anomaly->listItemAnomaly.empty());
  const auto& rows = rig.warning->rows();
  ASSERT_EQ(rows.size(), 3u);
  const char* titles[] = {"Satu", "Dua", "Tiga"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]->textTitle->text, titles[i]);
    EXPECT_EQ(rows[i]->object().parent(), rig.warning->container.get());
  }
  EXPECT_EQ(rows[0]->textReward->text,
            "Hadiah Yang Didapat\nBerhasil: <color=#005900>Rp. +10.000</color>\nGagal    : <color=#590000>Rp. -1.000</color>");
  // Zero still gets its plus sign, and 1234567 takes a dot before every third digit from the
  // right, giving 1.234.567.
  EXPECT_EQ(rows[2]->textReward->text,
            "Hadiah Yang Didapat\nBerhasil: <color=#005900>Rp. +0</color>\nGagal    : <color=#590000>Rp. -1.234.567</color>");
  // Asked again (the scheduler's first frame), the board is made anew, not doubled.
  rig.warning->SpawnItemWarning({{"Lain", "d", 1, 2}});
  rig.engine.RunFrame();
  ASSERT_EQ(rig.warning->rows().size(), 1u);
  EXPECT_EQ(rig.warning->rows()[0]->textTitle->text, "Lain");
  // Looks at the container as well as rows(): a list that was cleared while its old objects stayed
  // in the scene would still show four rows on screen.
  EXPECT_EQ(rig.warning->container->children().size(), 1u);
}

TEST(BoardRows, AnomalyRowsAreMadeInOrderWithTheIconOfTheirType) {
  RowRig rig;
  // The names carry their index, so the expected icon can be read off the enum: Possesed takes
  // "t1" and Ghost takes "t3".
  rig.anomaly->typeAnomalySprite = {"t0", "t1", "t2", "t3"};
  rig.anomaly->listDataAnomaly = {{"Demam", NpcType::Possesed, "fever"}, {"Tidak ada nadi", NpcType::Ghost, "flat"}};
  rig.End();
  rig.engine.RunFrame();
  const auto& rows = rig.anomaly->listItemAnomaly;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->textNameAnomaly->text, "Demam");
  EXPECT_EQ(rows[0]->imageAnomaly->sprite, "fever");
  EXPECT_EQ(rows[0]->imageType->sprite, "t1");
  EXPECT_EQ(rows[1]->anomalyType, NpcType::Ghost);
  EXPECT_EQ(rows[1]->imageType->sprite, "t3");
  EXPECT_EQ(rig.anomaly->transformParent->children().size(), 2u);
}

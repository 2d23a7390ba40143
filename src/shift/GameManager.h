#pragma once
// The hub of the game in progress: the day, the player's money and the night's
// tallies, the owned items, and the other managers of the scene. Starts or
// continues a game, sets up every night, ends it by sleep or faint, starts the
// next day and books every income and cost. One instance per gameplay scene.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"
#include "shift/ResultData.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

enum class NpcAction : std::int32_t;  // npc/NpcEnums.h

class CanvasManager;
class TimeManager;
class DialogManager;
class ShopManager;
class GraveManager;
class WaterStock;
class EventManager;
class GameData;
class ItemPickUp;
class ItemShelf;

class GameManager : public platform::Component {
 public:
  static GameManager* Instance;
  static constexpr std::int32_t kFaintFee = 10000;
  static constexpr const char* kStarterItem = "Senter";
  static constexpr double kSettleSeconds = 2.0;  // a spawned item lands without impact sounds

  platform::Ref<platform::SceneObject> playerObject;
  platform::Ref<CanvasManager> canvasManager;
  platform::Ref<TimeManager> timeManager;
  platform::Ref<DialogManager> dialogManager;
  platform::Ref<ShopManager> shopManager;    // set by the scene once the shop exists
  platform::Ref<GraveManager> graveManager;  // set by the scene once the graves exist
  platform::Ref<WaterStock> waterManager;
  platform::Ref<EventManager> eventManager;
  std::int32_t day = 0;  // counted from 1; 0 until a game is started or loaded
  std::int32_t moneyStart = 0;
  std::int32_t feeRent = 0;
  std::int32_t modifierFeeRent = 0;
  ResultData resultData;
  platform::Ref<GameData> gameData;
  platform::Ref<platform::SceneObject> wakeUpPosition;
  std::vector<std::string> listItemOwned;  // names in the order gained; duplicates kept
  std::vector<platform::Ref<ItemPickUp>> listItemPrefab;  // one template per holdable item
  platform::Ref<ItemShelf> itemShelf;  // puts the templates' copies down
  platform::Ref<platform::SceneObject> positionSpawn;

  // What the night shows on its board, for the interface this manager names
  // (canvasManager) to draw: the money, the day of a night set up, the
  // night's end (the transition and the report), the next day's start.
  static platform::Signal<const GameManager&> onMoneyChanged;
  static platform::Signal<const GameManager&> onNightSetUp;
  static platform::Signal<const GameManager&> onNightEnded;
  static platform::Signal<const GameManager&> onNextDay;
  // A verdict for the visitor of the moment; the visitors' manager takes it
  // and sets `taken` (left false when no visitor is present).
  static platform::Signal<NpcAction, bool&> onVerdict;
  // For the visitors' manager: call the night's first visitor (a night set
  // up), and send every visitor away (the next day begins).
  static platform::Signal<const GameManager&> onCallVisitors;
  static platform::Signal<const GameManager&> onDismissVisitors;
  // For the night events: arm one (a night from day 3 set up), stop them all
  // (the night ends).
  static platform::Signal<const GameManager&> onArmEvents;
  static platform::Signal<const GameManager&> onStopEvents;

  std::int32_t MoneyPlayer() const { return moneyPlayer_; }
  // Never stores less than 0; shows the money.
  void SetMoneyPlayer(std::int32_t value);

  void NewGame();
  void LoadGame(std::int32_t currentMoney);
  // The item of that name at the spawn point; `place` spreads a bag laid out
  // at once over the table (0, 1, 2, ... side by side, then a layer up).
  void SpawnItem(const std::string& itemName, int place = 0);
  static platform::Vec3 SpreadOffset(int place);
  void SetUp();
  void GoSleep();
  void PlayerPingsan();
  void NextDay();
  void SetNpcAction(NpcAction action);
  // Index 1: visitor income / shop expense; index 2: bonus / fee; others book no tally.
  // Money and tallies stop at the 32-bit limits instead of wrapping.
  void AddIncome(int index, std::int32_t value);
  void AddCost(int index, std::int32_t value);
  std::int32_t GetFeeRent() const;
  void RemoveFromSave(const std::string& name);
  // True once NewGame or LoadGame has run.
  bool HasGame() const { return day >= 1; }
  // True from the night's end (sleep or faint) until the next night is set up.
  // A night ends once and the next day starts once: a second GoSleep, a faint
  // after sleeping or a second NextDay changes nothing.
  bool nightEnded() const { return nightEnded_; }

  // No ad is asked for as the scene starts: an ad nobody asked for would stand
  // between the player and the night and pay nothing. Ads come with the gifts.
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  platform::Routine LoadItemData();

  std::int32_t moneyPlayer_ = 0;
  bool nightEnded_ = false;
};

}  // namespace jm

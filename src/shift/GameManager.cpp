/*
 * Runs the cycle of nights and books the player's money. SetUp begins a night, GoSleep or
 * PlayerPingsan ends it, and NextDay moves on only after that, with nightEnded_ keeping a night
 * from ending twice. Other parts follow along through static signals, so the order in which they
 * are raised matters. Bookings go through SetMoneyPlayer, which stops at 0 and announces the new
 * amount.
 */
#include "shift/GameManager.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "shift/ItemShelf.h"
#include "shift/SaveManager.h"
#include "shift/TimeManager.h"
#include "shift/WaterStock.h"

namespace jm {

using namespace jm::platform;

GameManager* GameManager::Instance = nullptr;
Signal<const GameManager&> GameManager::onMoneyChanged;
Signal<const GameManager&> GameManager::onNightSetUp;
Signal<const GameManager&> GameManager::onNightEnded;
Signal<const GameManager&> GameManager::onNextDay;
Signal<NpcAction, bool&> GameManager::onVerdict;
Signal<const GameManager&> GameManager::onCallVisitors;
Signal<const GameManager&> GameManager::onDismissVisitors;
Signal<const GameManager&> GameManager::onArmEvents;
Signal<const GameManager&> GameManager::onStopEvents;

namespace {

// Callers add in 64 bits and clamp afterwards, so 2147483647 + 1 stays 2147483647 instead of
// overflowing.
std::int32_t Saturate(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

void AddTo(std::int32_t& tally, std::int32_t value) { tally = Saturate(std::int64_t{tally} + value); }

}  // namespace

void GameManager::OnCreate() {
  if (!platform::OneInstance::Claim(Instance, *this)) return;
}

void GameManager::OnDestroyed() {
  platform::OneInstance::Release(Instance, *this);
}

void GameManager::SetMoneyPlayer(std::int32_t value) {
  moneyPlayer_ = std::max(value, 0);
  onMoneyChanged.Raise(*this);
}

void GameManager::AddIncome(int index, std::int32_t value) {
  SetMoneyPlayer(Saturate(std::int64_t{moneyPlayer_} + value));
  // The index picks the tally, 1 for visitors and 2 for bonuses; another index changes the money
  // but no tally.
  if (index == 1) AddTo(resultData.visitorIncome, value);
  else if (index == 2) AddTo(resultData.bonusIncome, value);
  Log::Info("Booking: income index {} amount {} money {}", index, value, moneyPlayer_);
}

// The tally takes the full cost even when the money cannot cover it: with 300 in hand, a cost of
// 500 leaves 0 and books 500.
void GameManager::AddCost(int index, std::int32_t value) {
  SetMoneyPlayer(Saturate(std::int64_t{moneyPlayer_} - value));
  if (index == 1) AddTo(resultData.expenseCost, value);
  else if (index == 2) AddTo(resultData.feeCost, value);
  Log::Info("Booking: cost index {} amount {} money {}", index, value, moneyPlayer_);
}

// The rent rises with the day: a base of 100 and a modifier of 20 give 160 on day 3.
std::int32_t GameManager::GetFeeRent() const {
  return Saturate(std::int64_t{feeRent} + std::int64_t{day} * modifierFeeRent);
}

void GameManager::NewGame() {
  day = 1;
  SetMoneyPlayer(moneyStart);
  if (WaterStock* well = waterManager.get()) well->SetWater(well->maxAirSumur);
  // Expects an empty list, so that the front entry spawned next is the starter item just added.
  listItemOwned.emplace_back(kStarterItem);
  SpawnItem(listItemOwned.front());
  SetUp();
}

void GameManager::LoadGame(std::int32_t currentMoney) {
  SetMoneyPlayer(currentMoney);
  // SetUp does not wait for this routine, so the night can begin while some items are still to be
  // put down.
  StartRoutine(LoadItemData());
  SetUp();
}

Routine GameManager::LoadItemData() {
  // The list may grow between steps (a purchase), so its length is read anew each time.
  for (std::size_t i = 0; i < listItemOwned.size(); ++i) {
    // The name is copied, so a change to the list during the call cannot leave SpawnItem with a
    // dangling reference.
    SpawnItem(std::string(listItemOwned[i]), static_cast<int>(i));
    co_await Wait(0.25);
  }
}

Vec3 GameManager::SpreadOffset(int place) {
  // Two across and four along the tool table, then a layer higher.
  const int col = place % 2, row = (place / 2) % 4, layer = place / 8;
  return {(static_cast<float>(col) - 0.5f) * 0.32f, static_cast<float>(layer) * 0.12f,
          (static_cast<float>(row) - 1.5f) * 0.36f};
}

void GameManager::SpawnItem(const std::string& itemName, int place) {
  const ItemShelf* shelf = itemShelf.get();
  if (!shelf) return;
  const SceneObject* spawn = positionSpawn.get();
  // Without a spawn point the offset counts from the world's origin.
  const Vec3 at = (spawn ? spawn->transform().position() : Vec3(0)) + SpreadOffset(place);
  // Coming to rest on the table is no impact worth hearing.
  if (shelf->PutDown(*this, itemName, at, kSettleSeconds))
    Log::Info("Item '{}' created at ({:.2f}, {:.2f}, {:.2f})", itemName, at.x, at.y, at.z);
}

void GameManager::SetUp() {
  // The controller leaves the world for the move, so it is placed, not swept.
  SceneObject* player = playerObject.get();
  const SceneObject* wake = wakeUpPosition.get();
  // If either object is absent the move is skipped, and the night still begins.
  if (player && wake) {
    CharacterController* body = player->GetComponent<CharacterController>();
    if (body) body->SetEnabled(false);
    player->transform().SetPosition(wake->transform().position());
    if (body) body->SetEnabled(true);
  }
  if (TimeManager* clock = timeManager.get()) clock->StartTime();
  // Days 1 and 2 pass without arming the events.
  if (day >= 3) onArmEvents.Raise(*this);
  onCallVisitors.Raise(*this);
  onNightSetUp.Raise(*this);
  nightEnded_ = false;
  Log::Info("Night of day {} begins with money {}", day, moneyPlayer_);
}

void GameManager::GoSleep() {
  if (nightEnded_) {
    Log::Info("The night of day {} has already ended", day);
    return;
  }
  // Set before the signals go out, so a listener that calls GoSleep or PlayerPingsan in response
  // is turned away.
  nightEnded_ = true;
  if (TimeManager* clock = timeManager.get()) {
    clock->isDayEnd = true;
    clock->CancelFaint();  // sleeping in time withdraws a faint already scheduled
  }
  onStopEvents.Raise(*this);
  onNightEnded.Raise(*this);
  Log::Info("Night of day {} ends", day);
}

void GameManager::PlayerPingsan() {
  if (nightEnded_) return;  // asleep already: no fee, no second end
  // Booked before GoSleep raises onNightEnded, so a listener that reads resultData there already
  // finds the fee.
  AddCost(2, kFaintFee);
  if (TimeManager* clock = timeManager.get()) clock->isDayEnd = true;
  GoSleep();
}

void GameManager::NextDay() {
  if (!nightEnded_) {
    Log::Info("Day {} is still running; the next day waits for the night's end", day);
    return;
  }
  onDismissVisitors.Raise(*this);
  // The ended night's totals stay readable until here, and the reset comes before SetUp so that
  // bookings made during it belong to the new night.
  resultData.ResetData();
  // Must precede SetUp, which reads the day to decide on the events.
  day = Saturate(std::int64_t{day} + 1);
  SetUp();
  // Raised after SetUp, so listeners see the new day with its night already under way.
  onNextDay.Raise(*this);
  // Each new day is kept at once: a crash or a killed app loses at most one night.
  if (SaveManager* save = SaveManager::Instance) save->SaveGame();  // a failure shows a notice
}

void GameManager::SetNpcAction(NpcAction action) {
  bool taken = false;
  // A listener that handles the verdict reports it by setting `taken`; if none does, only the
  // warning follows.
  onVerdict.Raise(action, taken);
  if (!taken) Log::Warning("A verdict was given with no visitor present; ignored");
}

void GameManager::RemoveFromSave(const std::string& name) {
  // Removes the first match only, so one of two equal items stays owned; an unknown name changes
  // nothing.
  auto it = std::find(listItemOwned.begin(), listItemOwned.end(), name);
  if (it != listItemOwned.end()) listItemOwned.erase(it);
}

}  // namespace jm

#include "shift/SaveManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "items/RefillAirSumur.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefsStore.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"

namespace jm {

using namespace jm::platform;

SaveManager* SaveManager::Instance = nullptr;

void SaveManager::OnCreate() {
  if (!platform::OneInstance::Claim(Instance, *this)) return;
}

void SaveManager::OnDestroyed() {
  platform::OneInstance::Release(Instance, *this);
}

void SaveManager::OnFirstFrame() { LoadData(); }
void SaveManager::OnAppQuit() { SaveData(); }

std::optional<DataGame> SaveManager::ReadSave() {
  PrefsStore& store = PrefsStore::Shared();
  if (!store.HasKey(kSaveKey)) return std::nullopt;
  // A sentinel tells an entry that is not text from an empty one.
  constexpr const char* kNotText = "\x01";
  std::string text = store.GetString(kSaveKey, kNotText);
  std::string problem;
  std::optional<DataGame> data;
  if (text == kNotText) {
    problem = "the entry is not text";
    text = fmt::format("{}", store.GetFloat(kSaveKey));
  } else {
    data = DataGame::FromJson(text, problem);
  }
  if (data) return data;
  store.SetString(kAsideKey, text);
  store.Save();
  Log::Warning("Saved game is unusable ({}); kept aside as preference entry '{}'; starting a new game", problem,
               kAsideKey);
  return std::nullopt;
}

void SaveManager::LoadData() {
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    Log::Error("No GameManager in scene '{}'; the saved game is not read", scene().name());
    return;
  }
  if (std::optional<DataGame> data = ReadSave()) {
    gm->day = data->countDay;
    if (RefillAirSumur* well = gm->waterManager.get())
      well->SetWater(std::clamp(data->amountWater, 0, std::max(well->maxAirSumur, 0)));
    gm->listItemOwned = data->listIdItemOwned;
    Log::Info("Saved game loaded: day {} money {} water {} items {}", data->countDay, data->playerMoney,
              data->amountWater, data->listIdItemOwned.size());
    gm->LoadGame(data->playerMoney);
  } else {
    Log::Info("No save data found.");
    gm->NewGame();
  }
  PrefsStore::Shared().SetInt(kNewPlayerKey, 1);
}

void SaveManager::SaveData() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !gm->HasGame()) {
    // Quitting before a game was read or started must not replace a good save.
    Log::Warning("No game in progress; the saved game is left as it was");
    return;
  }
  const TimeManager* clock = gm->timeManager.get();
  const bool pastMidnight = clock && clock->GetCurrentHour() < 20;  // the number 20, not hourStart
  DataGame data;
  data.countDay = gm->day;
  if (pastMidnight && data.countDay < std::numeric_limits<std::int32_t>::max()) ++data.countDay;
  data.playerMoney = gm->MoneyPlayer();
  const RefillAirSumur* well = gm->waterManager.get();
  data.amountWater = well ? well->currentAirSumur : 0;
  data.listIdItemOwned = gm->listItemOwned;
  PrefsStore& store = PrefsStore::Shared();
  store.SetString(kSaveKey, data.ToJson());
  if (store.Save())
    Log::Info("Game saved: day {} money {} water {} items {}", data.countDay, data.playerMoney, data.amountWater,
              data.listIdItemOwned.size());
}

}  // namespace jm

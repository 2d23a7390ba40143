/*
 * Moves the game in progress between the managers and one JSON text in the preference store. On
 * the first frame LoadData asks ReadSave for a record: a usable one is checked for values to
 * repair and copied into the managers, and without one a new game starts. SaveData gathers the
 * same fields back and writes them; SaveGame and OnAppQuit differ in how they report its failure.
 * Loading has to come first, because SaveData leaves the store alone until the GameManager has a
 * game.
 */
#include "shift/SaveManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/Printable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/AsideSlots.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/Application.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"
#include "shift/ItemShelf.h"
#include "shift/TimeManager.h"
#include "shift/WaterStock.h"

namespace jm {

using namespace jm::platform;

SaveManager* SaveManager::Instance = nullptr;

namespace {
// Without a shelf no name counts as known, so every owned item is then warned about.
bool KnownItem(const GameManager& gm, const std::string& name) {
  const ItemShelf* shelf = gm.itemShelf.get();
  return shelf && shelf->Knows(gm, name);
}
}  // namespace

void SaveManager::OnCreate() {
  if (!platform::OneInstance::Claim(Instance, *this)) return;
}

void SaveManager::OnDestroyed() {
  platform::OneInstance::Release(Instance, *this);
}

void SaveManager::OnFirstFrame() { LoadData(); }

void SaveManager::OnAppQuit() {
  std::string why;
  if (SaveData(&why)) return;
  Log::Error("Progress was not saved: {}", why);
  Application::SetExitCode(Application::kExitNotSaved);
}

std::optional<DataGame> SaveManager::ReadSave() {
  PrefsStore& store = PrefsStore::Shared();
  // A missing entry is the ordinary first start: no warning, and nothing to keep aside.
  if (!store.HasKey(kSaveKey)) return std::nullopt;
  // A sentinel tells an entry that is not text from an empty one.
  constexpr const char* kNotText = "\x01";
  std::string text = store.GetString(kSaveKey, kNotText);
  std::string problem;
  std::optional<DataGame> data;
  if (text == kNotText) {
    // The raw form is fetched so that even an entry of another type can be kept aside as text.
    text = store.GetRaw(kSaveKey);
    problem = "the entry is not text";
  } else {
    data = DataGame::FromJson(text, problem);
  }
  if (data) return data;
  KeepAside(text, problem);
  return std::nullopt;
}

// Every copy kept aside stays until kAsideLimit are kept; then the oldest goes.
void SaveManager::KeepAside(const std::string& text, const std::string& problem) {
  PrefsStore& store = PrefsStore::Shared();
  // The slot logic works on the store through these three: test, copy and delete. The copy falls
  // back to the raw form for an entry that is not text, so its content survives the move.
  const AsideSlots::Ops ops{[&](const std::string& key) { return store.HasKey(key); },
                            [&](const std::string& from, const std::string& to) {
                              store.SetString(to, store.GetString(from, store.GetRaw(from)));
                              return true;
                            },
                            [&](const std::string& key) {
                              store.DeleteKey(key);
                              return true;
                            }};
  // Has to run before the text is stored, since it picks the entry to write and may drop an older
  // copy to make room.
  const std::string key = AsideSlots::Next(kSaveKey, kAsideLimit, ops);
  store.SetString(key, text);
  std::string why;
  // Written at once, because the next save replaces the text under kSaveKey and this copy is then
  // the only one left.
  const bool written = store.Save(&why);
  Log::Warning("Saved game is unusable ({}); kept aside as preference entry '{}'{}; starting a new game", problem,
               key, written ? "" : fmt::format(" (in memory only: {})", why));
}

// Values the game repairs as it loads them are told once each.
void SaveManager::WarnAboutRepairs(const DataGame& data) const {
  // Dereferenced without a test: LoadData has already made sure that the instance exists.
  const GameManager& gm = *GameManager::Instance;
  if (data.playerMoney < 0)
    Log::Warning("Saved game: 'playerMoney' is {}, below 0; the game goes on with 0", data.playerMoney);
  if (const WaterStock* well = gm.waterManager.get()) {
    // A negative maximum is taken as 0, because std::clamp needs its lower bound not to exceed the
    // upper. With a maximum of 10, a saved 14 is reported and the well holds 10.
    const int most = std::max(well->maxAirSumur, 0);
    if (data.amountWater < 0 || data.amountWater > most)
      Log::Warning("Saved game: 'amountWater' is {}, outside 0..{}; the well holds {}", data.amountWater, most,
                   std::clamp(data.amountWater, 0, most));
  }
  for (std::size_t i = 0; i < data.listIdItemOwned.size(); ++i) {
    const std::string& name = data.listIdItemOwned[i];
    if (name.empty() || !KnownItem(gm, name))
      Log::Warning("Saved game: item {} in 'listIdItemOwned' is {}; it stays in the list, but nothing is created", i,
                   name.empty() ? std::string("an empty name") : fmt::format("'{}', no item of this game", Printable(name)));
  }
}

void SaveManager::LoadData() {
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    Log::Error("No GameManager in scene '{}'; the saved game is not read", scene().name());
    return;
  }
  if (std::optional<DataGame> data = ReadSave()) {
    WarnAboutRepairs(*data);
    // Day, water and items are put in place before LoadGame runs, so it starts with them there;
    // the money goes in as its argument. The item list is taken over whole, unknown names
    // included.
    gm->day = data->countDay;
    if (WaterStock* well = gm->waterManager.get())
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

bool SaveManager::SaveData(std::string* whyNot) {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !gm->HasGame()) {
    // Quitting before a game was read or started must not replace a good save.
    Log::Warning("No game in progress; the saved game is left as it was");
    // Counts as success, so quitting this early sets no failure exit code and an autosave shows no
    // notice.
    return true;
  }
  const TimeManager* clock = gm->timeManager.get();
  const bool pastMidnight = clock && clock->GetCurrentHour() < 20;  // the number 20, not hourStart
  DataGame data;
  data.countDay = gm->day;
  // Past midnight the record names the following day: saved at 23:00 on day 4 it says 4, at 02:00
  // it says 5. Only the record is raised, not the running game's day, and the limit test keeps the
  // increment from overflowing.
  if (pastMidnight && data.countDay < std::numeric_limits<std::int32_t>::max()) ++data.countDay;
  data.playerMoney = gm->MoneyPlayer();
  const WaterStock* well = gm->waterManager.get();
  data.amountWater = well ? well->currentAirSumur : 0;
  data.listIdItemOwned = gm->listItemOwned;
  PrefsStore& store = PrefsStore::Shared();
  store.SetString(kSaveKey, data.ToJson());
  // Success is logged only after the store has confirmed the write; on failure the reason is left
  // in `whyNot`.
  if (!store.Save(whyNot)) return false;
  Log::Info("Game saved: day {} money {} water {} items {}", data.countDay, data.playerMoney, data.amountWater,
            data.listIdItemOwned.size());
  return true;
}

bool SaveManager::SaveGame() {
  std::string why;
  if (SaveData(&why)) return true;
  Log::Error("Autosave failed, progress is not saved yet: {}", why);
  // A scene without a CoreManager has no notice to show, and the log line above is then the only
  // report.
  if (CoreManager* core = CoreManager::Instance) core->ShowNotif(kNotSavedNotice, 5);
  return false;
}

}  // namespace jm

#pragma once
// Reads the saved game on the scene's first frame (continuing it or starting a
// new game) and writes it when the application quits. A stored text that is not
// a record this game could have written is kept aside under "SaveGame.bad",
// "SaveGame.bad2", ... (at most kAsideLimit; past that the oldest is dropped,
// logged), and treated as no saved game. A save that cannot be written is never
// reported as done: an autosave shows a notice, the final save at quit logs an
// error and ends the run with Application::kExitNotSaved. One instance per scene.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "shift/DataGame.h"

namespace jm {

class SaveManager : public platform::Component {
 public:
  static SaveManager* Instance;
  static constexpr const char* kSaveKey = "SaveGame";
  static constexpr const char* kNewPlayerKey = "IsNewPlayer";
  static constexpr const char* kAsideKey = "SaveGame.bad";
  static constexpr int kAsideLimit = 5;
  static constexpr const char* kNotSavedNotice = "<color=red>Gagal menyimpan permainan!</color>";

  void LoadData();
  // Writes the saved game now. False (logged, the reason in `whyNot`) when it was not written.
  bool SaveData(std::string* whyNot = nullptr);
  // An autosave (a new day, the window losing focus): SaveData, and when it
  // fails a notice tells the player. True when the game was written.
  bool SaveGame();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAppQuit() override;
  void OnDestroyed() override;

 private:
  std::optional<DataGame> ReadSave();
  void KeepAside(const std::string& text, const std::string& problem);
  void WarnAboutRepairs(const DataGame& data) const;
};

}  // namespace jm

#pragma once
// Reads the saved game on the scene's first frame (continuing it or starting a
// new game) and writes it when the application quits. A stored text that is not
// a record this game could have written is kept aside, logged and treated as no
// saved game. One instance per scene.
#include <optional>

#include "platform/core/Component.h"
#include "shift/DataGame.h"

namespace jm {

class SaveManager : public platform::Component {
 public:
  static SaveManager* Instance;
  static constexpr const char* kSaveKey = "SaveGame";
  static constexpr const char* kNewPlayerKey = "IsNewPlayer";
  static constexpr const char* kAsideKey = "SaveGame.bad";

  void LoadData();
  void SaveData();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAppQuit() override;
  void OnDestroyed() override;

 private:
  std::optional<DataGame> ReadSave();
};

}  // namespace jm

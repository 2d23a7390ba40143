#pragma once
// Scene builders by name ("MainMenu", "Gameplay", "Demo", ...). A builder is a
// plain function or, for scenes built behind a loading screen, a SceneBuild
// coroutine with the number of steps it takes (for the progress bar).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/SceneBuild.h"

namespace jm::platform {

class Scene;
class Engine;

class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&, Engine&)>;
  using SteppedBuilder = std::function<SceneBuild(Scene&, Engine&)>;
  struct Entry {
    SteppedBuilder build;
    int steps = 1;  // how many Run() calls the build takes
  };

  void Add(const std::string& name, Builder builder);
  void Add(const std::string& name, SteppedBuilder builder, int steps);
  bool Has(const std::string& name) const;
  const Entry* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  // "A, B, C" for error messages.
  std::string NameList() const;

 private:
  std::map<std::string, Entry> builders_;
};

}  // namespace jm::platform

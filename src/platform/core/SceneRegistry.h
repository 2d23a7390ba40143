#pragma once
// Scene builders by name ("MainMenu", "Gameplay", "Demo", ...).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace jm::platform {

class Scene;
class Engine;

class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&, Engine&)>;
  void Add(const std::string& name, Builder builder);
  bool Has(const std::string& name) const;
  const Builder* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  // "A, B, C" for error messages.
  std::string NameList() const;

 private:
  std::map<std::string, Builder> builders_;
};

}  // namespace jm::platform

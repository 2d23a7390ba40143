#include "platform/core/SceneRegistry.h"

namespace jm::platform {

void SceneRegistry::Add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) const { return builders_.count(name) != 0; }

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [n, b] : builders_) names.push_back(n);
  return names;
}

std::string SceneRegistry::NameList() const {
  std::string s;
  for (const auto& [n, b] : builders_) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace jm::platform

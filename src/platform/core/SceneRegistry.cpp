/*
 * Keeps scene builders in a map by name. Plain and stepped builders end up as the same kind of
 * Entry, so whoever runs one needs no second path.
 */
#include "platform/core/SceneRegistry.h"

namespace jm::platform {

namespace {
// The builder is taken by value so that the coroutine frame holds its own copy; scene and engine
// are references and must outlive the build.
SceneBuild Whole(Scene& scene, Engine& engine, SceneRegistry::Builder builder) {
  builder(scene, engine);
  co_return;
}
}  // namespace

void SceneRegistry::Add(const std::string& name, Builder builder) {
  builders_[name] = Entry{[builder = std::move(builder)](Scene& s, Engine& e) { return Whole(s, e, builder); }, 1};
}

void SceneRegistry::Add(const std::string& name, SteppedBuilder builder, int steps) {
  // Adding a known name replaces its entry. A count of 0 or less becomes 1.
  builders_[name] = Entry{std::move(builder), steps < 1 ? 1 : steps};
}

bool SceneRegistry::Has(const std::string& name) const { return builders_.count(name) != 0; }

const SceneRegistry::Entry* SceneRegistry::Find(const std::string& name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
  std::vector<std::string> names;
  // The map yields the names sorted, not in the order they were added.
  for (const auto& [n, b] : builders_) names.push_back(n);
  return names;
}

std::string SceneRegistry::NameList() const {
  std::string s;
  for (const auto& [n, b] : builders_) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace jm::platform

/*
 * Hands out visitors from a pool and fills it on demand. SpawnNpc draws a gender, then reuses the
 * first hidden visitor of that gender or copies its template. Both ways end in SetUp on an active
 * object, and DeactiveAllNpc frees visitors for reuse by hiding them.
 */
#include "npc/NpcSpawner.h"

#include "npc/NpcController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace jm {

NpcController* NpcSpawner::SpawnNpc() {
  const int gender = platform::Random::Shared().Range(0, kNpcGenderCount);
  const platform::SceneObject* spawn = spawnPosition.get();
  const platform::Vec3 at = spawn ? spawn->transform().position() : transform().position();
  for (const auto& ref : listNpcInHierarchy) {
    NpcController* npc = ref.get();
    // Being inactive is the whole mark of a free visitor. Entries whose visitor no longer exists
    // are skipped but stay in the list.
    if (!npc || npc->object().activeInHierarchy() || static_cast<int>(npc->npcData.npcGender) != gender) continue;
    npc->transform().SetPosition(at);
    npc->object().SetActive(true);
    npc->SetUp(static_cast<NpcGender>(gender), isMainMenu);
    return npc;
  }
  return CreateFromTemplate(gender, at);
}

NpcController* NpcSpawner::CreateFromTemplate(int gender, const platform::Vec3& at) {
  const bool woman = gender == static_cast<int>(NpcGender::Woman);
  const platform::SceneObject* tmpl = (woman ? npcWomanPrefab : npcManPrefab).get();
  if (!tmpl) {
    platform::Log::Error("NpcSpawner: no {} template to copy", woman ? "woman" : "man");
    return nullptr;
  }
  platform::SceneObject& copy = scene().Instantiate(*tmpl, at, platform::Quat(1, 0, 0, 0));
  copy.SetActive(true);
  NpcController* npc = copy.GetComponent<NpcController>();
  // The copy is already in the scene, so it is destroyed here rather than left standing without a
  // controller.
  if (!npc) {
    platform::Log::Error("NpcSpawner: template \"{}\" has no visitor on it", tmpl->name());
    scene().Destroy(copy);
    return nullptr;
  }
  npc->SetUp(static_cast<NpcGender>(gender), isMainMenu);
  // Only a complete visitor joins the pool; once hidden, it can be found by SpawnNpc.
  listNpcInHierarchy.emplace_back(npc);
  return npc;
}

void NpcSpawner::DeactiveAllNpc() {
  for (const auto& ref : listNpcInHierarchy)
    if (NpcController* npc = ref.get()) npc->object().SetActive(false);
}

}  // namespace jm

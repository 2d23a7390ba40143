/*
 * Feeds the state of a running game into one 64-bit digest in a fixed order: scene name, game
 * totals and clock, player, visitors, random generator. The order is part of the result, so
 * adding, dropping or moving a value changes the digests, and runs compare only between builds
 * that feed the same values. A manager, clock or player that does not exist adds nothing.
 */
#include "content/StateHash.h"

#include <cmath>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "npc/NpcController.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "player/Player.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"

namespace jm {

using namespace jm::platform;

namespace {

// 64-bit FNV-1a over the values fed to it, each as its 8 little-endian bytes.
class Digest {
 public:
  // Takes the bytes by shifting, lowest first, so the result does not depend on the machine's byte
  // order. The product wraps at 64 bits, as FNV-1a expects.
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }
  void Add(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
  // The length goes first, so that "ab" then "c" differs from "a" then "bc". The cast to unsigned
  // char keeps bytes above 127 alike where char is signed.
  void Add(std::string_view s) {
    Add(static_cast<std::uint64_t>(s.size()));
    for (const char c : s) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
  }
  // Centimetres: a difference below half a centimetre is no difference.
  void Add(const Vec3& p) {
    // 1.234 m is fed as 123 and -0.5 m as -50.
    for (int i = 0; i < 3; ++i) Add(static_cast<std::int64_t>(std::llround(static_cast<double>(p[i]) * 100.0)));
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void AddGame(Digest& d, const GameManager& gm) {
  d.Add(std::int64_t{gm.day});
  d.Add(std::int64_t{gm.MoneyPlayer()});
  const ResultData& r = gm.resultData;
  for (const std::int32_t v : {r.expenseCost, r.feeCost, r.visitorIncome, r.bonusIncome}) d.Add(std::int64_t{v});
  // The count marks where the list ends and the next values begin.
  d.Add(static_cast<std::uint64_t>(gm.listItemOwned.size()));
  for (const std::string& item : gm.listItemOwned) d.Add(item);
  if (const TimeManager* clock = gm.timeManager.get()) {
    // The timer counts hours: 1.5 is fed as 90.
    d.Add(static_cast<std::int64_t>(std::llround(static_cast<double>(clock->timer) * 60.0)));  // game minutes
    d.Add(std::uint64_t{clock->isDayEnd});
  }
}

}  // namespace

std::uint64_t StateHash::Of(const Scene& scene) {
  Digest d;
  d.Add(scene.name());
  if (const GameManager* gm = GameManager::Instance) AddGame(d, *gm);
  if (const Player* player = Player::player) d.Add(player->transform().position());
  std::vector<NpcController*> visitors;
  scene.FindComponents(visitors);  // creation order: the same in every run
  d.Add(static_cast<std::uint64_t>(visitors.size()));
  for (const NpcController* v : visitors) {
    d.Add(static_cast<std::int64_t>(v->npcData.npcState));
    d.Add(static_cast<std::int64_t>(v->npcData.npcType));
    d.Add(v->npcData.npcName);
    d.Add(v->transform().position());
  }
  // With the generator's state included, an extra random draw shows up before it has changed
  // anything visible.
  for (const std::uint64_t word : Random::Shared().State()) d.Add(word);
  return d.value();
}

// Padded with zeros to a fixed width: 255 gives "00000000000000ff".
std::string StateHash::Text(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace jm

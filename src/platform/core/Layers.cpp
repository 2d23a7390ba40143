/*
 * Maps layer names to numbers and bit masks by linear search over a fixed table. A name's position
 * in kLayerNames is its layer number, so the order there matters, while kTags only answers
 * membership.
 */
#include "platform/core/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace jm::platform {

namespace {
// Unnamed slots are free for later use.
constexpr std::array<std::string_view, Layers::kCount> kLayerNames = {
    "Default", "Effects", "NoRaycast", "Ground", "Water", "UI", "Player", "OverlayCam",
    "ScannerCam", "Npc", "Item", "Interactable", "Static", "Rigid", "Character", "Trigger"};

constexpr std::array<std::string_view, 9> kTags = {
    "Untagged", "Item", "Npc", "Candle", "ResetPosCollider", "Player", "Grave", "Door", "Well"};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Empty slots are skipped, so an empty name gives -1 and not 16, the first unnamed slot.
  for (int i = 0; i < kCount; ++i)
    if (!kLayerNames[i].empty() && kLayerNames[i] == name) return i;
  Log::Warning("Unknown layer name '{}'", name);
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return kLayerNames[layer];
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names) {
    const int l = NameToLayer(n);
    // Ground (3) and Water (4) give 0x8 | 0x10 = 0x18; the check keeps -1 from becoming a shift
    // count.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

bool Tags::IsKnown(std::string_view tag) {
  for (auto t : kTags)
    if (t == tag) return true;
  return false;
}

}  // namespace jm::platform

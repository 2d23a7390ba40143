#pragma once
// The 32 named scene-object layers and the known tags.
#include <cstdint>
#include <string>
#include <string_view>

namespace jm::platform {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kNoRaycast = 2;  // "NoRaycast": skipped by ray casts without a mask

  // Layer number by name, or -1 (logged) when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  // Bit mask of the named layers; unknown names are logged and left out.
  static std::uint32_t Mask(std::initializer_list<std::string_view> names);
  // Every layer except kNoRaycast.
  static constexpr std::uint32_t kDefaultRaycastMask = ~(1u << kNoRaycast);
  static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
};

class Tags {
 public:
  static bool IsKnown(std::string_view tag);
};

}  // namespace jm::platform

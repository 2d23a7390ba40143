#pragma once
// The nine look parts a visitor is dressed in, in dressing order.
#include <array>
#include <cstdint>

namespace jm {

enum class NpcSkinMesh : std::int32_t {
  Alis = 0,     // eyebrows
  Baju = 1,     // shirt
  Body = 2,
  Celana = 3,   // trousers
  Jenggot = 4,  // beard
  Mata = 5,     // eyes
  Mulut = 6,    // mouth
  Rambut = 7,   // hair
  Sepatu = 8,   // shoes
};
inline constexpr int kNpcSkinMeshCount = 9;

inline constexpr std::array<NpcSkinMesh, kNpcSkinMeshCount> kAllNpcSkinMesh{
    NpcSkinMesh::Alis,  NpcSkinMesh::Baju, NpcSkinMesh::Body,   NpcSkinMesh::Celana, NpcSkinMesh::Jenggot,
    NpcSkinMesh::Mata,  NpcSkinMesh::Mulut, NpcSkinMesh::Rambut, NpcSkinMesh::Sepatu};

}  // namespace jm

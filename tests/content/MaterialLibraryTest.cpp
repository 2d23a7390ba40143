// Content names its surfaces: every name gives one shared material (so static
// batches merge), a tint keeps the textures, and a typo is grey, not a crash.
#include <gtest/gtest.h>

#include "content/MaterialLibrary.h"

namespace jm::test {
namespace {

using namespace jm::platform;

TEST(MaterialLibrary, EveryNameGivesOneSharedMaterialOfThatName) {
  for (const char* name : {"plaster", "wood", "tile", "roof", "dirt", "grass", "stone", "metal"})
    EXPECT_TRUE(MaterialLibrary::Has(name)) << name;
  for (const std::string& name : MaterialLibrary::Names()) {
    const MaterialPtr m = MaterialLibrary::Get(name);
    ASSERT_TRUE(m) << name;
    EXPECT_EQ(m->name(), name);
    EXPECT_EQ(m.get(), MaterialLibrary::Get(name).get()) << name;
    EXPECT_GE(m->roughness, 0.0f);
    EXPECT_LE(m->roughness, 1.0f);
    // A textured material has its normal map too; the colour texture carries the roughness.
    EXPECT_EQ(m->texture == nullptr, m->normalMap == nullptr) << name;
  }
  EXPECT_NE(MaterialLibrary::Get("wood").get(), MaterialLibrary::Get("plaster").get());
}

TEST(MaterialLibrary, ATintKeepsTheTexturesAndIsSharedPerColour) {
  const MaterialPtr base = MaterialLibrary::Get("plaster");
  const MaterialPtr green = MaterialLibrary::Tinted("plaster", {0.5f, 0.7f, 0.5f, 1});
  EXPECT_NE(green.get(), base.get());
  EXPECT_EQ(green.get(), MaterialLibrary::Tinted("plaster", {0.5f, 0.7f, 0.5f, 1}).get());
  EXPECT_EQ(green->texture, base->texture);
  EXPECT_EQ(green->normalMap, base->normalMap);
  EXPECT_GT(green->color.g, green->color.r);
}

TEST(MaterialLibrary, AnUnknownNameIsPlainGreyAndShared) {
  const MaterialPtr m = MaterialLibrary::Get("kayu-tidak-ada");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name(), "kayu-tidak-ada");
  EXPECT_FALSE(m->texture);
  EXPECT_FLOAT_EQ(m->color.r, m->color.b);
  EXPECT_EQ(m.get(), MaterialLibrary::Get("kayu-tidak-ada").get());
  EXPECT_FALSE(MaterialLibrary::Has("kayu-tidak-ada"));
}

}  // namespace
}  // namespace jm::test

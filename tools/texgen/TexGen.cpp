// Makes the world's surface textures at build time, from noise and simple
// rules, so no picture is kept in the repository or downloaded:
//   texgen OUT_DIR [SIZE]
// For each set (plaster, wood, tile, roof, metal, dirt, grass, stone) it writes
// <set>_albedo.png (rgb: colour around a mean grey of 0.8 that the material's
// colour tints; alpha: roughness, 0.5 = the material's own) and
// <set>_normal.png (tangent-space normals: x along +u, y along +v). Every
// texture tiles: the noise lattices wrap at the edge. The same input always
// gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMeanGrey = 0.8f;

float Hash(std::uint32_t seed, int x, int y) {
  std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                    static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Value noise on a lattice of `cells` per side that wraps at 1.
float Noise(std::uint32_t seed, float u, float v, int cells) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return Hash(seed, Wrap(x0 + i, cells), Wrap(y0 + j, cells)); };
  const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return a + (b - a) * fy;
}

// Octaves of noise, 0..1.
float Fbm(std::uint32_t seed, float u, float v, int cells, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(seed + static_cast<std::uint32_t>(o) * 101u, u, v, cells << o) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct Texel {
  float r = kMeanGrey, g = kMeanGrey, b = kMeanGrey;
  float roughness = 0.5f;  // 0.5: the material's own
  float height = 0;        // metres-ish, for the normal map
};

using Rule = std::function<Texel(float u, float v)>;

Texel Grey(float k, float rough, float height) { return {k, k, k, rough, height}; }

Texel Plaster(float u, float v) {
  const float broad = Fbm(11, u, v, 4, 4);
  const float grain = Fbm(12, u, v, 32, 3);
  const float stain = Smooth(0.6f, 0.75f, Fbm(13, u, v, 6, 4));
  const float k = 0.84f + (broad - 0.5f) * 0.06f + (grain - 0.5f) * 0.05f - stain * 0.08f;
  Texel t = Grey(k, 0.5f + stain * 0.15f, grain * 0.004f + broad * 0.003f);
  t.r -= stain * 0.02f;  // damp stains go a little brown-yellow
  t.b -= stain * 0.05f;
  return t;
}

Texel Wood(float u, float v) {
  // Four planks across v, the grain along u, bent by noise.
  const float plank = v * 4;
  const int index = static_cast<int>(std::floor(plank));
  const float across = plank - static_cast<float>(index);
  const float warp = Fbm(21 + static_cast<std::uint32_t>(index), u, v, 4, 3);
  const float ring = 0.5f + 0.5f * std::sin((across * 14 + warp * 3 + Hash(22, index, 0) * 10) * 2 * kPi);
  const float fibre = Fbm(23, u * 0.25f, v, 64, 2);
  const float gap = 1 - Smooth(0.0f, 0.05f, std::min(across, 1 - across));
  const float k = 0.8f + ring * 0.08f + (fibre - 0.5f) * 0.12f + (Hash(24, index, 1) - 0.5f) * 0.12f - gap * 0.45f;
  return Grey(k, 0.45f + ring * 0.1f + gap * 0.4f, ring * 0.0015f + fibre * 0.001f - gap * 0.006f);
}

Texel Tile(float u, float v) {
  // Four tiles a side, 4% of a tile of grout.
  const float x = u * 4, y = v * 4;
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  const float edge = std::min({fx, 1 - fx, fy, 1 - fy});
  const float grout = 1 - Smooth(0.02f, 0.045f, edge);
  const float bevel = Smooth(0.02f, 0.1f, edge);
  const float speck = Fbm(31, u, v, 64, 2);
  const float tone = (Hash(32, ix, iy) - 0.5f) * 0.08f;
  const float dirt = Fbm(33, u, v, 8, 3);
  const float k = (0.86f + tone + (speck - 0.5f) * 0.05f) * (1 - grout) + (0.48f + dirt * 0.1f) * grout;
  return Grey(k, 0.3f + grout * 0.7f + (dirt - 0.5f) * 0.1f, bevel * 0.004f);
}

Texel Roof(float u, float v) {
  // Clay roof tiles: waves across u, rows overlapping down v.
  const float row = v * 6;
  const int iy = static_cast<int>(std::floor(row));
  const float along = row - static_cast<float>(iy);
  const float wave = 0.5f + 0.5f * std::cos((u * 8 + (iy % 2) * 0.5f) * 2 * kPi);
  const float lap = along;  // each row rises to the one above it
  const float shade = Smooth(0.0f, 0.15f, along);
  const float grain = Fbm(41, u, v, 32, 3);
  const float tone = (Hash(42, static_cast<int>(std::floor(u * 8 + (iy % 2) * 0.5f)), iy) - 0.5f) * 0.12f;
  const float k = 0.74f + wave * 0.12f + tone + (grain - 0.5f) * 0.08f - (1 - shade) * 0.25f;
  Texel t = Grey(k, 0.5f + (grain - 0.5f) * 0.2f, wave * 0.012f + lap * 0.008f);
  t.g -= 0.02f;
  return t;
}

Texel Metal(float u, float v) {
  // Corrugated sheet: ridges along v, rust creeping in.
  const float ridge = 0.5f + 0.5f * std::sin(u * 12 * 2 * kPi);
  const float rust = Smooth(0.55f, 0.7f, Fbm(51, u, v, 4, 5));
  const float streak = Fbm(52, u * 0.2f, v, 32, 3);
  const float k = 0.8f + (ridge - 0.5f) * 0.12f + (streak - 0.5f) * 0.1f - rust * 0.15f;
  Texel t = Grey(k, 0.35f + rust * 0.6f, ridge * 0.01f + rust * 0.0008f);
  t.r += rust * 0.12f;  // rust is orange-brown on the grey sheet
  t.g -= rust * 0.02f;
  t.b -= rust * 0.12f;
  return t;
}

Texel Dirt(float u, float v) {
  const float broad = Fbm(61, u, v, 4, 5);
  const float fine = Fbm(62, u, v, 32, 3);
  const float pebble = Smooth(0.8f, 0.86f, Noise(63, u, v, 48));
  const float k = 0.76f + (broad - 0.5f) * 0.22f + (fine - 0.5f) * 0.12f + pebble * 0.08f;
  return Grey(k, 0.55f - pebble * 0.1f, broad * 0.01f + fine * 0.004f + pebble * 0.005f);
}

Texel Grass(float u, float v) {
  // Blades: fine noise stretched along v, with bare patches.
  const float blades = Fbm(71, u, v * 0.5f, 64, 2);
  const float clump = Fbm(72, u, v, 6, 3);
  const float bare = Smooth(0.62f, 0.7f, Fbm(73, u, v, 3, 4));
  const float k = 0.7f + (blades - 0.5f) * 0.45f + (clump - 0.5f) * 0.2f;
  Texel t = Grey(k, 0.55f, blades * 0.006f * (1 - bare) + clump * 0.004f);
  // Bare earth shows brown through the green the material gives.
  t.r += bare * 0.18f;
  t.g -= bare * 0.05f;
  t.b += bare * 0.02f;
  return t;
}

Texel Stone(float u, float v) {
  const float broad = Fbm(81, u, v, 3, 5);
  const float pits = Fbm(82, u, v, 24, 3);
  const float crack = 1 - Smooth(0.0f, 0.012f, std::abs(Fbm(83, u, v, 4, 4) - 0.5f));
  const float lichen = Smooth(0.6f, 0.7f, Fbm(84, u, v, 8, 4));
  const float k = 0.8f + (broad - 0.5f) * 0.22f + (pits - 0.5f) * 0.1f - crack * 0.15f;
  Texel t = Grey(k, 0.55f + crack * 0.3f, broad * 0.01f + pits * 0.003f - crack * 0.004f);
  t.r -= lichen * 0.08f;  // grey-green lichen on the weathered face
  t.b -= lichen * 0.1f;
  return t;
}

struct Set {
  const char* name;
  Rule rule;
  float bump;  // normal strength: how deep the relief reads
};

std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); }

bool Write(const std::string& path, int size, const std::vector<std::uint8_t>& rgba) {
  return stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

bool Make(const Set& set, const std::string& dir, int size) {
  std::vector<Texel> texels(static_cast<std::size_t>(size) * size);
  double mean = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      Texel& t = texels[static_cast<std::size_t>(y) * size + x];
      t = set.rule(u, v);
      mean += (t.r + t.g + t.b) / 3;
    }
  // The material's colour assumes a mean grey of kMeanGrey.
  const float gain = static_cast<float>(kMeanGrey / (mean / static_cast<double>(texels.size())));
  std::vector<std::uint8_t> albedo(texels.size() * 4), normal(texels.size() * 4);
  // One texel is this many metres of a texture that repeats every metre.
  const float texel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * size + x;
      const Texel& t = texels[i];
      auto h = [&](int dx, int dy) { return texels[static_cast<std::size_t>(Wrap(y + dy, size)) * size + Wrap(x + dx, size)].height; };
      const float du = (h(1, 0) - h(-1, 0)) / (2 * texel) * set.bump;
      const float dv = (h(0, 1) - h(0, -1)) / (2 * texel) * set.bump;
      const float len = std::sqrt(du * du + dv * dv + 1);
      const std::uint8_t rgba[] = {Byte(t.r * gain), Byte(t.g * gain), Byte(t.b * gain), Byte(t.roughness),
                                   Byte(-du / len * 0.5f + 0.5f), Byte(-dv / len * 0.5f + 0.5f),
                                   Byte(1 / len * 0.5f + 0.5f), 255};
      std::copy(rgba, rgba + 4, &albedo[i * 4]);
      std::copy(rgba + 4, rgba + 8, &normal[i * 4]);
    }
  return Write(dir + "/" + set.name + "_albedo.png", size, albedo) &&
         Write(dir + "/" + set.name + "_normal.png", size, normal);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: texgen OUT_DIR [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 2048 || (size & (size - 1)) != 0) {
    std::fprintf(stderr, "texgen: size must be a power of two, 16..2048\n");
    return 2;
  }
  // Plaster, earth and stone stay low in relief: at a grazing lamp a strong
  // bump reads as stucco and cheese.
  const Set sets[] = {{"plaster", Plaster, 0.35f}, {"wood", Wood, 0.6f},   {"tile", Tile, 1.0f},
                      {"roof", Roof, 1.0f},        {"metal", Metal, 1.0f}, {"dirt", Dirt, 0.45f},
                      {"grass", Grass, 0.6f},      {"stone", Stone, 0.6f}};
  for (const Set& s : sets)
    if (!Make(s, argv[1], size)) {
      std::fprintf(stderr, "texgen: cannot write the %s textures into %s\n", s.name, argv[1]);
      return 1;
    }
  return 0;
}

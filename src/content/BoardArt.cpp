/*
 * Draws the board icons from a table that maps each kind name to a small drawing function. Those
 * functions combine shared shape helpers on one canvas; y grows downward, and later strokes cover
 * earlier ones, so their order matters. Icon looks a kind up and draws it, Kinds lists the table's
 * keys, and RegisterSprites walks that list to give each kind a texture that calls Icon when its
 * pixels are wanted. A new table row is therefore enough to make a kind listed, drawable and
 * registered.
 */
#include "content/BoardArt.h"

#include <map>

#include "content/IconCanvas.h"
#include "platform/ui/UiSprites.h"

namespace jm {

using namespace jm::platform;

namespace {

const Color kWhite{0.93f, 0.93f, 0.9f, 1};
const Color kRed{0.92f, 0.22f, 0.2f, 1};
const Color kBlue{0.35f, 0.6f, 1, 1};
const Color kGreen{0.35f, 0.9f, 0.45f, 1};
const Color kInk{0.08f, 0.08f, 0.1f, 1};
const Color kGrey{0.55f, 0.56f, 0.6f, 1};

// A thermometer standing up, its column filled to `level` (0..1) in `c`.
void Thermo(IconCanvas& k, float level, Color c) {
  k.Rect(26, 6, 38, 48, kWhite);
  k.Circle(32, 52, 9, kWhite);
  k.Circle(32, 52, 6, c);
  // A higher level moves the column's top up: 0.8 gives 45 - 28.8 = 16.2, and 1 gives 9, still
  // inside the tube that starts at 6. Level 0 gives 45, so a short stub stays visible above the
  // bulb.
  const float top = 45 - level * 36;
  k.Rect(29, top, 35, 50, c);
  for (float y = 12; y < 44; y += 8) k.Rect(40, y, 46, y + 1.5f, kWhite);
}

void Flames(IconCanvas& k) {
  k.Line({10, 58}, {14, 40}, 5, {1, 0.55f, 0.1f, 1});
  k.Line({50, 58}, {54, 42}, 5, {1, 0.55f, 0.1f, 1});
  k.Line({14, 58}, {16, 48}, 3, {1, 0.9f, 0.3f, 1});
}

void Frost(IconCanvas& k) {
  // Each flake is four strokes through its centre c: level, upright and the two diagonals. The
  // last stroke runs from (-4, +4) to (+4, -4), which is the diagonal the third one leaves out.
  for (Vec2 c : {Vec2(12, 14), Vec2(52, 24)}) {
    k.Line(c - Vec2(6, 0), c + Vec2(6, 0), 2, kBlue);
    k.Line(c - Vec2(0, 6), c + Vec2(0, 6), 2, kBlue);
    k.Line(c - Vec2(4, 4), c + Vec2(4, 4), 2, kBlue);
    k.Line(c - Vec2(4, -4), c + Vec2(4, -4), 2, kBlue);
  }
}

// A heart over a trace of `beats` spikes (0: a flat line).
void Heart(IconCanvas& k, int beats, Color trace) {
  const Color heart{0.85f, 0.2f, 0.25f, 1};
  k.Circle(24, 16, 9, heart);
  k.Circle(40, 16, 9, heart);
  // The lower half narrows in a straight line: the half width is 18.5 at y 16, where the two
  // circles have their centres, and 0.5 at the tip at y 36.
  k.Fill([](float x, float y) { return y >= 16 && y <= 36 && std::abs(x - 32) <= (36 - y) * 0.9f + 0.5f; }, heart);
  k.Rect(4, 42, 60, 60, kInk);
  if (beats == 0) {
    k.Line({6, 51}, {58, 51}, 2.5f, trace);
    return;
  }
  // The flat line has returned above, so beats is not zero in this division. Five beats make each
  // one 10.4 wide across the 52 units from x 6.
  const float step = 52.0f / static_cast<float>(beats);
  for (int i = 0; i < beats; ++i) {
    // One beat runs level, rises to y 44, falls to 58 and returns to 51 at x + step, exactly where
    // the next beat begins, so the trace has no gaps.
    const float x = 6 + step * static_cast<float>(i);
    k.Line({x, 51}, {x + step * 0.35f, 51}, 2, trace);
    k.Line({x + step * 0.35f, 51}, {x + step * 0.5f, 44}, 2, trace);
    k.Line({x + step * 0.5f, 44}, {x + step * 0.65f, 58}, 2, trace);
    k.Line({x + step * 0.65f, 58}, {x + step, 51}, 2, trace);
  }
}

void Drop(IconCanvas& k, float cx) {
  const Color w{0.45f, 0.8f, 1, 1};
  k.Circle(cx, 22, 8, w);
  // The tip is at y 6 and the half width grows by 0.5 per unit, reaching 8 at y 22. That equals
  // the circle's radius at its centre, so the two shapes join without a step.
  k.Fill([cx](float x, float y) { return y >= 6 && y <= 22 && std::abs(x - cx) <= (y - 6) * 0.5f; }, w);
}

// A round face; `eyes` is the eye colour.
void Face(IconCanvas& k, Color skin, Color eyes) {
  k.Circle(34, 38, 20, skin);
  k.Circle(27, 35, 3.5f, eyes);
  k.Circle(41, 35, 3.5f, eyes);
}

// The first `lit` bars from the left are bright and the rest dim, so 0 leaves all three dark and 3
// lights them all.
void Bars(IconCanvas& k, int lit) {
  k.Rect(6, 8, 58, 56, {0.12f, 0.2f, 0.15f, 1});
  for (int i = 0; i < 3; ++i) {
    // The bars start at x 12, 27 and 42 with tops at 44, 32 and 20. They share the base at 50, so
    // each is 12 taller than the one before.
    const float x = 12 + static_cast<float>(i) * 15, top = 44 - static_cast<float>(i) * 12;
    k.Rect(x, top, x + 10, 50, i < lit ? Color{0.3f, 1, 0.55f, 1} : Color{0.25f, 0.32f, 0.28f, 1});
  }
}

void Bubble(IconCanvas& k, Vec2 at, Color c) {
  // An ellipse with half axes 22 and 15 around `at`; the stroke after it is the speech tail,
  // leaving at the lower left.
  k.Fill([at](float x, float y) { return std::pow((x - at.x) / 22, 2) + std::pow((y - at.y) / 15, 2) <= 1; }, c);
  k.Line(at + Vec2(-10, 10), at + Vec2(-18, 22), 5, c);
}

void QuestionMark(IconCanvas& k, Vec2 at, Color c) {
  const Vec2 path[] = {{-6, -8}, {-3, -13}, {3, -13}, {6, -8}, {0, -2}, {0, 4}};
  // Six points make five strokes, and the loop ends at i = 4 because it also reads point i + 1.
  for (int i = 0; i + 1 < 6; ++i) k.Line(at + path[i], at + path[i + 1], 3, c);
  k.Circle(at.x, at.y + 10, 2.2f, c);
}

using Draw = void (*)(IconCanvas&);

// Built on the first call and kept for the whole run. The entries are plain function pointers, so
// a drawing lambda must not capture anything. The map keeps its keys sorted, which also fixes the
// order of Kinds.
const std::map<std::string, Draw>& Drawings() {
  static const std::map<std::string, Draw> kDraw = {
      {"fever", [](IconCanvas& k) { Thermo(k, 0.8f, kRed); }},
      {"cold", [](IconCanvas& k) { Thermo(k, 0.15f, kBlue); Frost(k); }},
      {"burning", [](IconCanvas& k) { Thermo(k, 1.0f, {1, 0.45f, 0.1f, 1}); Flames(k); }},
      {"corpse_cold", [](IconCanvas& k) { Thermo(k, 0.0f, kGrey); Frost(k); }},
      {"pulse_fast", [](IconCanvas& k) { Heart(k, 5, {1, 0.8f, 0.3f, 1}); }},
      {"pulse_slow", [](IconCanvas& k) { Heart(k, 1, kBlue); }},
      {"pulse_extreme", [](IconCanvas& k) { Heart(k, 8, kRed); }},
      {"pulse_none", [](IconCanvas& k) { Heart(k, 0, kGrey); }},
      {"pulse_normal", [](IconCanvas& k) { Heart(k, 3, kGreen); }},
      {"water_hurt", [](IconCanvas& k) {
         Face(k, {0.85f, 0.7f, 0.55f, 1}, kInk);
         Drop(k, 12);
         k.Line({26, 48}, {30, 45}, 2.5f, kInk);
         k.Line({30, 45}, {34, 49}, 2.5f, kInk);
         k.Line({34, 49}, {38, 45}, 2.5f, kInk);
         k.Line({38, 45}, {42, 48}, 2.5f, kInk);
         k.Line({52, 14}, {60, 6}, 3, kRed);
         k.Line({56, 22}, {63, 18}, 3, kRed);
       }},
      {"water_angry", [](IconCanvas& k) {
         Face(k, {0.85f, 0.7f, 0.55f, 1}, kInk);
         Drop(k, 12);
         // The brows drop from y 27 at the outer ends to 31 at the inner ones, which makes the
         // face angry.
         k.Line({22, 27}, {31, 31}, 3, kInk);
         k.Line({46, 27}, {37, 31}, 3, kInk);
         k.Rect(27, 47, 41, 49.5f, kInk);
       }},
      {"scanner_strong", [](IconCanvas& k) { Bars(k, 3); }},
      {"scanner_faint", [](IconCanvas& k) { Bars(k, 2); }},
      {"scanner_none", [](IconCanvas& k) { Bars(k, 0); }},
      {"eyes_glow", [](IconCanvas& k) {
         k.Rect(2, 16, 62, 48, kInk);
         k.Circle(20, 32, 8, {1, 0.15f, 0.1f, 1});
         k.Circle(44, 32, 8, {1, 0.15f, 0.1f, 1});
         k.Circle(20, 32, 3, {1, 0.8f, 0.6f, 1});
         k.Circle(44, 32, 3, {1, 0.8f, 0.6f, 1});
       }},
      {"eyes_pale", [](IconCanvas& k) { Face(k, {0.9f, 0.84f, 0.8f, 1}, {0.85f, 0.45f, 0.4f, 1}); }},
      {"voice_double", [](IconCanvas& k) {
         // The darker bubble goes first so that the lighter one overlaps it and both stay readable
         // as two voices.
         Bubble(k, {38, 22}, {0.55f, 0.35f, 0.65f, 1});
         Bubble(k, {30, 30}, {0.75f, 0.55f, 0.85f, 1});
       }},
      {"voice_whisper", [](IconCanvas& k) {
         Bubble(k, {34, 26}, {0.75f, 0.8f, 0.9f, 0.55f});
         // Puts dots at x 20, 29, 38 and 47; the next step, 56, is past the limit.
         for (float x = 20; x <= 48; x += 9) k.Circle(x, 26, 2.5f, kInk);
       }},
      {"answers_evasive", [](IconCanvas& k) {
         Bubble(k, {34, 26}, {1, 0.7f, 0.25f, 1});
         QuestionMark(k, {34, 24}, kInk);
       }},
      {"all_normal", [](IconCanvas& k) {
         k.Circle(32, 32, 26, kGreen);
         k.Line({19, 33}, {28, 43}, 6, kInk);
         k.Line({28, 43}, {46, 22}, 6, kInk);
       }},
      {"type_normal", [](IconCanvas& k) {
         k.Circle(32, 32, 30, {0.2f, 0.55f, 0.3f, 1});
         Face(k, {0.88f, 0.72f, 0.56f, 1}, kInk);
         k.Line({27, 47}, {34, 50}, 2.5f, kInk);
         k.Line({34, 50}, {41, 47}, 2.5f, kInk);
       }},
      {"type_possessed", [](IconCanvas& k) {
         k.Circle(32, 32, 30, {0.45f, 0.18f, 0.5f, 1});
         Face(k, {0.8f, 0.66f, 0.5f, 1}, {1, 0.85f, 0.2f, 1});
         k.Line({22, 26}, {31, 31}, 3, kInk);
         k.Line({46, 26}, {37, 31}, 3, kInk);
         k.Ring(34, 49, 3, 5, kInk);
       }},
      {"type_suspicious", [](IconCanvas& k) {
         k.Circle(32, 32, 30, {0.75f, 0.45f, 0.1f, 1});
         Face(k, {0.88f, 0.72f, 0.56f, 1}, kInk);
         // Must follow Face and use the same skin colour: the band from y 33 to 35 cuts across
         // eyes that span 31.5 to 38.5.
         k.Rect(26, 33, 44, 35, {0.88f, 0.72f, 0.56f, 1});  // narrowed eyes
         k.Line({28, 48}, {40, 46}, 2.5f, kInk);
         QuestionMark(k, {52, 16}, kWhite);
       }},
      {"type_ghost", [](IconCanvas& k) {
         k.Circle(32, 32, 30, {0.2f, 0.25f, 0.35f, 1});
         k.Circle(32, 26, 16, kWhite);
         k.Rect(16, 26, 48, 50, kWhite);
         // Three scallops form the hem, centred at x 21.3, 32 and 42.7. The next x would be 48.1,
         // so the loop stops there and the hem ends with the body's edge at 48.
         for (float x = 16; x < 48; x += 10.7f) k.Circle(x + 5.3f, 50, 5.3f, kWhite);
         k.Circle(26, 26, 3.5f, kInk);
         k.Circle(38, 26, 3.5f, kInk);
         k.Circle(32, 36, 3, kInk);
       }},
  };
  return kDraw;
}

}  // namespace

// The list is copied from the table once, on the first call; later calls return the same vector.
const std::vector<std::string>& BoardArt::Kinds() {
  static const std::vector<std::string> kKinds = [] {
    std::vector<std::string> k;
    for (const auto& [name, draw] : Drawings()) k.push_back(name);
    return k;
  }();
  return kKinds;
}

// Draws a new canvas on each call and keeps no cache. The texture is named after the requested
// kind even when the question mark stands in for it.
std::shared_ptr<Texture> BoardArt::Icon(const std::string& kind) {
  IconCanvas k;
  const auto it = Drawings().find(kind);
  if (it != Drawings().end()) {
    it->second(k);
  } else {
    k.Circle(32, 32, 28, kGrey);
    QuestionMark(k, {32, 28}, kInk);
  }
  return k.Finish("board_" + kind);
}

// Each generator holds its own copy of the kind, because it can run long after the loop variable
// is gone. The sprite is registered under SpriteName, the same name that the boards' data is
// turned into.
void BoardArt::RegisterSprites() {
  // Drawn when first shown: a headless run never draws them.
  for (const std::string& kind : Kinds())
    UiSprites::Register(SpriteName(kind), Texture::Generate(IconCanvas::kSize, IconCanvas::kSize,
                                                            [kind] { return Icon(kind)->pixels(); }, "board_" + kind));
}

}  // namespace jm

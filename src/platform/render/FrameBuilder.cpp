#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/LightRoom.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/WaterReflection.h"

namespace jm::platform {

namespace {

constexpr float kShadowSnapTexels = 8;

// The six planes of a view-projection matrix; a sphere is kept unless it lies
// wholly outside one of them.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    const Mat4 m = glm::transpose(vp);
    planes[0] = m[3] + m[0];
    planes[1] = m[3] - m[0];
    planes[2] = m[3] + m[1];
    planes[3] = m[3] - m[1];
    planes[4] = m[3] + m[2];
    planes[5] = m[3] - m[2];
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

bool Live(const Component* c) { return c && !c->IsDestroyed() && c->IsActiveAndEnabled(); }

FrameBuilder::Candidate MakeCandidate(const Mesh& mesh, Submesh range, const Material& mat, const Mat4& model,
                                      int layer, bool castShadows) {
  FrameBuilder::Candidate c;
  c.item = {&mesh, range, &mat, model};
  c.layer = layer;
  c.center = Vec3(model * Vec4(mesh.boundsCenter(), 1));
  c.radius = mesh.boundsRadius() * MaxAxisScale(model);
  c.transparent = mat.transparent;
  c.castShadows = castShadows && !mat.transparent;
  return c;
}

LightData ToData(const Light& l) {
  LightData d;
  d.type = l.type;
  d.position = l.transform().position();
  d.direction = glm::normalize(l.transform().forward());
  d.color = Vec3(l.color.r, l.color.g, l.color.b) * std::max(0.0f, l.intensity);
  d.range = std::max(0.01f, l.range);
  d.staysInRoom = l.staysInRoom;
  d.source = &l;
  if (l.type == LightType::Spot) {
    const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
    d.cosOuter = std::cos(half);
    d.cosInner = std::cos(half * std::clamp(l.innerSpotRatio, 0.0f, 0.99f));
  }
  return d;
}

// Which of `lights` can light a candidate: in range, for spots inside the cone
// widened by its sphere, and for lamps kept to their room, in that room (or,
// hung outside every room, outside them).
std::uint8_t LightsReaching(const FrameBuilder::Candidate& c, const std::vector<LightData>& lights,
                            const std::vector<int>& lightRooms) {
  std::uint8_t mask = 0;
  const Vec3& centre = c.center;
  const float radius = c.radius;
  for (std::size_t i = 0; i < lights.size() && i < static_cast<std::size_t>(RenderFrame::kMaxLights); ++i) {
    const LightData& l = lights[i];
    const int room = lightRooms[i];
    if (room >= 0 ? !((c.rooms >> room) & 1u) : room == -1 && !c.outside) continue;
    const Vec3 v = centre - l.position;
    const float dist2 = glm::dot(v, v);
    const float reach = l.range + radius;
    if (dist2 >= reach * reach) continue;
    if (l.type == LightType::Spot && l.cosOuter > -1) {
      const float along = glm::dot(v, l.direction);
      const float sinOuter = std::sqrt(std::max(0.0f, 1 - l.cosOuter * l.cosOuter));
      const float aside = std::sqrt(std::max(0.0f, dist2 - along * along));
      if (along < -radius || l.cosOuter * aside - along * sinOuter > radius) continue;
    }
    mask = static_cast<std::uint8_t>(mask | 1u << i);
  }
  return mask;
}

}  // namespace

void FrameBuilder::GatherRooms() {
  rooms_.clear();
  roomObjects_.clear();
  for (const LightRoom* r : RenderList<LightRoom>::Items()) {
    if (!Live(r)) continue;
    // The boxes on one scene object make one room.
    auto it = std::find(roomObjects_.begin(), roomObjects_.end(), &r->object());
    if (it == roomObjects_.end()) {
      if (roomObjects_.size() == static_cast<std::size_t>(StaticBatcher::kMaxRooms)) {
        static bool logged = false;
        if (!logged) Log::Warning("Renderer: more than {} light rooms; the rest keep no lamps in", StaticBatcher::kMaxRooms);
        logged = true;
        continue;
      }
      it = roomObjects_.insert(roomObjects_.end(), &r->object());
    }
    rooms_.push_back({r->Min(), r->Max(), static_cast<int>(it - roomObjects_.begin()), r->sunReaches});
  }
}

void FrameBuilder::GatherBakedLamps(RenderFrame& out) {
  // The point lamps kept to a room, in a stable order (the batches keep indices).
  bakedLamps_.clear();
  out.bakedLamps.clear();
  if (!bakeLamps_) return;
  for (const Light* l : RenderList<Light>::Items()) {
    if (l->IsDestroyed() || !l->staysInRoom || l->type != LightType::Point) continue;
    const Vec3 at = l->transform().position();
    for (const RoomBox& room : rooms_)
      if (room.Contains(at)) {
        bakedLamps_.push_back({at, std::max(0.01f, l->range), room.room, l});
        const float on = Live(l) ? std::max(0.0f, l->intensity) : 0;
        out.bakedLamps.push_back(Vec3(l->color.r, l->color.g, l->color.b) * on);
        break;
      }
  }
}

void FrameBuilder::GatherCandidates() {
  candidates_.clear();
  auto& renderers = RenderList<MeshRenderer>::Items();
  for (const StaticBatch& b : batcher_.Update(renderers, rooms_, bakedLamps_)) {
    Candidate& c = candidates_.emplace_back(
        MakeCandidate(*b.mesh, b.mesh->GetSubmesh(0), *b.material, Mat4(1), b.layer, b.castShadows));
    c.isStatic = true;
    c.item.baked[0] = b.lamps[0];
    c.item.baked[1] = b.lamps[1];
    c.rooms = b.rooms;
    c.outside = b.rooms == 0;
  }
  const std::size_t statics = candidates_.size();
  for (MeshRenderer* r : renderers) {
    if (!Live(r) || r->isStatic() || !r->mesh()) continue;
    const Mesh& mesh = *r->DrawnMesh();
    const Mat4 model = r->transform().WorldMatrix();
    const auto& mats = r->sharedMaterials();
    for (std::size_t s = 0; s < mesh.SubmeshCount() && !mats.empty(); ++s) {
      const Material* mat = mats[std::min(s, mats.size() - 1)].get();
      if (mat) candidates_.push_back(MakeCandidate(mesh, mesh.GetSubmesh(s), *mat, model, r->object().layer(), r->castShadows));
    }
  }
  // A moving thing is in every room its sphere reaches into, and outside
  // unless one room holds all of it.
  for (std::size_t i = statics; i < candidates_.size() && !rooms_.empty(); ++i) {
    Candidate& c = candidates_[i];
    for (const RoomBox& room : rooms_) {
      const Vec3 nearest = glm::clamp(c.center, room.min, room.max);
      if (glm::dot(nearest - c.center, nearest - c.center) > c.radius * c.radius) continue;
      c.rooms |= 1u << room.room;
      if (room.Contains(c.center - c.radius) && room.Contains(c.center + c.radius)) c.outside = false;
    }
  }
  // Wholly inside rooms the sun cannot reach: no sunlight, no shadow lookups.
  for (Candidate& c : candidates_) {
    bool sunlit = c.outside;
    for (const RoomBox& room : rooms_) sunlit = sunlit || (((c.rooms >> room.room) & 1u) && room.sunReaches);
    c.item.sunlit = sunlit;
  }
}

void FrameBuilder::AssignLights(const RenderFrame& out) {
  lightRooms_.assign(out.lights.size(), -2);
  for (std::size_t i = 0; i < out.lights.size(); ++i) {
    if (!out.lights[i].staysInRoom) continue;
    lightRooms_[i] = -1;
    for (const RoomBox& room : rooms_)
      if (room.Contains(out.lights[i].position)) {
        lightRooms_[i] = room.room;
        break;
      }
  }
  for (Candidate& c : candidates_) {
    c.item.lights = LightsReaching(c, out.lights, lightRooms_);
    // A lamp baked into the batch is not lit again per pixel.
    for (std::int8_t k : c.item.baked)
      for (std::size_t i = 0; k >= 0 && i < out.lights.size(); ++i)
        if (out.lights[i].source == bakedLamps_[k].source) c.item.lights = static_cast<std::uint8_t>(c.item.lights & ~(1u << i));
  }
}

void FrameBuilder::GatherLights(const RenderSettings& settings, const Vec3& eye, RenderFrame& out) {
  const Light* sun = settings.sun.get();
  if (sun && !Live(sun)) sun = nullptr;
  std::vector<const Light*> locals;
  for (const Light* l : RenderList<Light>::Items()) {
    if (!Live(l) || l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      if (!sun) sun = l;
    } else {
      locals.push_back(l);
    }
  }
  out.hasSun = sun != nullptr;
  if (sun) out.sun = ToData(*sun);
  out.sunShadows = sun && sun->shadows != LightShadows::None && settings.shadows;
  // The lights nearest to the view win when there are more than the shader takes.
  auto reach = [&eye](const Light* l) { return glm::length(l->transform().position() - eye) - l->range; };
  std::stable_sort(locals.begin(), locals.end(), [&](const Light* a, const Light* b) { return reach(a) < reach(b); });
  if (locals.size() > static_cast<std::size_t>(RenderFrame::kMaxLights)) locals.resize(RenderFrame::kMaxLights);
  for (const Light* l : locals) out.lights.push_back(ToData(*l));
}

void FrameBuilder::BuildShadows(const Camera* main, RenderFrame& out) {
  out.shadowUnchanged = out.shadowStaticUnchanged = false;
  out.staticShadowCasters = 0;
  if (!out.sunShadows || !main) {
    out.sunShadows = hadShadows_ = false;
    return;
  }
  const float reach = std::min(out.settings.shadowDistance, main->farClip);
  const float r = reach * 0.6f;
  const Vec3 dir = out.sun.direction;
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The centre moves in steps of whole shadow texels, seen from the sun: edges
  // do not crawl as the view moves, and a still view gives the very same
  // matrix, so the backend can keep last frame's map.
  Vec3 centre = main->transform().position() + main->transform().forward() * (reach * 0.5f);
  const Mat4 turn = glm::lookAt(Vec3(0), dir, up);
  const float step = 2 * r / static_cast<float>(std::clamp(out.settings.shadowMapSize, 64, 4096)) * kShadowSnapTexels;
  const Vec3 snapped = glm::floor(Vec3(turn * Vec4(centre, 1)) / step) * step;
  centre = Vec3(glm::transpose(turn) * Vec4(snapped, 1));
  const Mat4 view = glm::lookAt(centre - dir * (r * 2), centre, up);
  out.shadowViewProjection = glm::ortho(-r, r, -r, r, 0.05f, r * 4) * view;
  const Frustum frustum(out.shadowViewProjection);
  // Static casters first: the backend keeps their map while only the moving
  // ones (a visitor breathing) change.
  const Mat4& vp = out.shadowViewProjection;
  bool staticSame = hadShadows_ && vp == lastShadowViewProjection_, allSame = staticSame;
  for (bool statics : {true, false}) {
    shadowKey_.clear();
    for (const Candidate& c : candidates_)
      // What the sun cannot reach casts no shadow for it either: a visitor in
      // a closed room leaves the map as it is.
      if (c.isStatic == statics && c.castShadows && c.item.sunlit && main->DrawsLayer(c.layer) &&
          frustum.Sees(c.center, c.radius)) {
        out.shadowCasters.push_back(c.item);
        const DrawItem& d = c.item;
        shadowKey_.push_back({d.mesh->uid(), d.mesh->version(), d.range.firstIndex, d.range.indexCount, d.model});
      }
    auto& last = statics ? lastStaticShadowKey_ : lastShadowKey_;
    if (statics) {
      out.staticShadowCasters = out.shadowCasters.size();
      staticSame = staticSame && shadowKey_ == last;
    }
    allSame = allSame && shadowKey_ == last;
    last.swap(shadowKey_);
  }
  out.shadowStaticUnchanged = staticSame;
  out.shadowUnchanged = allSame;
  lastShadowViewProjection_ = vp;
  hadShadows_ = true;
}

void FrameBuilder::FillPass(ViewPass& pass, std::uint32_t mask, bool withOutlines, const Mat4* cull) {
  const bool skipWater = pass.mirrored;
  const Frustum frustum(cull ? *cull : pass.projection * pass.view);
  auto drawn = [mask](int layer) { return (mask >> layer) & 1u; };
  const Vec3 eye = pass.eye;
  sortKeys_.clear();
  for (const Candidate& c : candidates_) {
    if (!drawn(c.layer) || !frustum.Sees(c.center, c.radius)) continue;
    if (skipWater && c.item.material->model == ShadingModel::Water) continue;
    if (c.transparent)
      pass.transparent.push_back(c.item);
    else
      sortKeys_.emplace_back(glm::length(c.center - eye), &c.item);
  }
  // Near to far for the opaque ones, so hidden pixels are rejected before
  // shading. By their centres: by the nearest point of their bounds, the ground
  // under the whole house would come first and be shaded under every floor.
  std::sort(sortKeys_.begin(), sortKeys_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, item] : sortKeys_) pass.opaque.push_back(*item);
  std::sort(pass.transparent.begin(), pass.transparent.end(), [&eye](const DrawItem& a, const DrawItem& b) {
    return glm::length(Vec3(a.model[3]) - eye) > glm::length(Vec3(b.model[3]) - eye);
  });
  for (const ParticleSystem* p : RenderList<ParticleSystem>::Items())
    if (Live(p) && p->particleCount() > 0 && drawn(p->object().layer())) pass.particles.push_back(p);
  if (!withOutlines) return;
  std::vector<MeshRenderer*>& parts = outlineParts_;
  for (const Outline* o : RenderList<Outline>::Items()) {
    if (!Live(o)) continue;
    parts.clear();
    o->object().GetComponentsInChildren(parts);
    for (MeshRenderer* r : parts) {
      if (!Live(r) || !r->mesh() || !drawn(r->object().layer()) || r->sharedMaterials().empty()) continue;
      const Mesh& mesh = *r->DrawnMesh();
      const float radius = std::max(mesh.boundsRadius(), 1e-3f);
      const float scale = 1 + o->width / (radius * std::max(MaxAxisScale(r->transform().WorldMatrix()), 1e-3f));
      pass.outlines.push_back({{&mesh, mesh.GetSubmesh(0), r->sharedMaterial().get(), r->transform().WorldMatrix()},
                               o->color, scale});
    }
  }
}

ViewPass& FrameBuilder::NextPass(RenderFrame& out, const Camera& cam, const Texture* target, int w, int h) {
  if (usedPasses_ == out.passes.size()) out.passes.emplace_back();
  ViewPass& p = out.passes[usedPasses_++];
  p.opaque.clear();
  p.transparent.clear();
  p.outlines.clear();
  p.particles.clear();
  p.mirrored = false;
  p.target = target;
  p.width = w;
  p.height = h;
  p.view = cam.ViewMatrix();
  p.projection = cam.ProjectionMatrix(static_cast<float>(w) / static_cast<float>(std::max(1, h)));
  p.eye = cam.transform().position();
  p.clear = cam.clear;
  p.background = cam.backgroundColor;
  p.drawSky = cam.clear == CameraClear::Sky && out.settings.sky != nullptr;
  p.scissored = false;
  return p;
}

bool FrameBuilder::WaterOnScreen(const WaterReflection& w, const Camera& main, const Mat4& viewProjection,
                                 Vec4& ndc) const {
  // A reflection nobody sees is not drawn: the well's is a whole second view.
  const Texture* t = w.texture().get();
  const Frustum frustum(viewProjection);
  bool seen = false;
  ndc = {1, 1, -1, -1};
  for (const Candidate& c : candidates_) {
    if (c.item.material->model != ShadingModel::Water || c.item.material->texture.get() != t ||
        !main.DrawsLayer(c.layer) || !frustum.Sees(c.center, c.radius))
      continue;
    seen = true;
    // The corners of its mesh's bounds; one behind the eye: anywhere.
    const Vec3 lo = c.item.mesh->boundsMin(), hi = c.item.mesh->boundsMax();
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
      const Vec4 clip = viewProjection * c.item.model * Vec4(corner, 1);
      if (clip.w <= 1e-4f) {
        ndc = {-1, -1, 1, 1};
        return true;
      }
      const Vec2 p = Vec2(clip) / clip.w;
      ndc = {std::min(ndc.x, p.x), std::min(ndc.y, p.y), std::max(ndc.z, p.x), std::max(ndc.w, p.y)};
    }
  }
  ndc = glm::clamp(ndc, Vec4(-1), Vec4(1));
  return seen && ndc.x < ndc.z && ndc.y < ndc.w;
}

void FrameBuilder::AddPasses(const Camera* main, RenderFrame& out) {
  // Texture cameras (the scanner), then reflections, then the screen cameras by depth.
  for (const Camera* cam : cameras_) {
    if (!cam->targetTexture) break;
    const Texture& t = *cam->targetTexture;
    if (t.width() <= 0 || t.height() <= 0) {
      static std::uint64_t lastLogged = 0;
      if (lastLogged != t.uid())
        Log::Warning("Camera '{}': its target '{}' has no pixels; not drawn", cam->object().name(), t.name());
      lastLogged = t.uid();
      continue;
    }
    FillPass(NextPass(out, *cam, &t, t.width(), t.height()), cam->cullingMask, true);
  }
  if (main && !main->targetTexture) {
    const float aspect = static_cast<float>(out.sceneWidth) / static_cast<float>(std::max(1, out.sceneHeight));
    const Mat4 mainViewProjection = main->ProjectionMatrix(aspect) * main->ViewMatrix();
    for (const WaterReflection* w : RenderList<WaterReflection>::Items()) {
      Vec4 ndc;
      if (!Live(w) || !WaterOnScreen(*w, *main, mainViewProjection, ndc)) continue;
      Texture& t = *w->texture();
      const int tw = std::max(1, static_cast<int>(out.sceneWidth * w->textureScale));
      const int th = std::max(1, static_cast<int>(out.sceneHeight * w->textureScale));
      if (t.width() != tw || t.height() != th) t.Resize(tw, th);
      ViewPass& p = NextPass(out, *main, &t, tw, th);
      p.view = w->MirroredView(*main);
      p.mirrored = true;
      // The water samples its reflection where it lies on screen: only that
      // rectangle (and a texel for the filter) is drawn, and only what the
      // mirrored view shows in it.
      const int x0 = std::max(0, static_cast<int>(std::floor((ndc.x + 1) * 0.5f * tw)) - 1);
      const int y0 = std::max(0, static_cast<int>(std::floor((ndc.y + 1) * 0.5f * th)) - 1);
      const int x1 = std::min(tw, static_cast<int>(std::ceil((ndc.z + 1) * 0.5f * tw)) + 1);
      const int y1 = std::min(th, static_cast<int>(std::ceil((ndc.w + 1) * 0.5f * th)) + 1);
      p.scissored = true;
      p.scissor = {x0, y0, x1 - x0, y1 - y0};
      // NDC of that rectangle stretched to the whole view, for culling.
      const Vec2 lo(2.0f * x0 / tw - 1, 2.0f * y0 / th - 1), hi(2.0f * x1 / tw - 1, 2.0f * y1 / th - 1);
      Mat4 toRect(1.0f);
      toRect[0][0] = 2 / (hi.x - lo.x);
      toRect[1][1] = 2 / (hi.y - lo.y);
      toRect[3][0] = -(hi.x + lo.x) / (hi.x - lo.x);
      toRect[3][1] = -(hi.y + lo.y) / (hi.y - lo.y);
      const Mat4 cull = toRect * p.projection * p.view;
      FillPass(p, w->cullingMask, false, &cull);  // water surfaces are left out of it
      p.projection = w->ClippedProjection(p.projection, p.view);  // after culling, with the plain frustum
    }
  }
  for (const Camera* cam : cameras_) {
    if (cam->targetTexture) continue;
    ViewPass& p = NextPass(out, *cam, nullptr, out.sceneWidth, out.sceneHeight);
    FillPass(p, cam->cullingMask, true);
    // A camera over the others with nothing to draw (the held item's, empty
    // handed) would only clear the depth of every pixel.
    const bool keepsColour = p.clear == CameraClear::DepthOnly || p.clear == CameraClear::Nothing;
    if (keepsColour && p.opaque.empty() && p.transparent.empty() && p.outlines.empty() && p.particles.empty())
      --usedPasses_;
  }
}

void FrameBuilder::Build(const RenderSettings& settings, int screenW, int screenH, float renderScale,
                         RenderFrame& out) {
  // The frame's vectors are reused from the last frame: no allocation once warm.
  out.shadowCasters.clear();
  out.lights.clear();
  out.hasSun = out.sunShadows = false;
  usedPasses_ = 0;
  out.settings = settings;
  out.screenWidth = screenW;
  out.screenHeight = screenH;
  out.sceneWidth = std::max(1, static_cast<int>(std::lround(screenW * renderScale)));
  out.sceneHeight = std::max(1, static_cast<int>(std::lround(screenH * renderScale)));
  GatherRooms();
  GatherBakedLamps(out);
  GatherCandidates();
  cameras_.clear();
  for (const Camera* c : RenderList<Camera>::Items())
    if (Live(c)) cameras_.push_back(c);
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (!a->targetTexture != !b->targetTexture) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
  const Camera* main = Camera::Main();
  GatherLights(settings, main ? main->transform().position() : Vec3(0), out);
  AssignLights(out);
  BuildShadows(main, out);
  AddPasses(main, out);
  out.passes.resize(usedPasses_);
}

}  // namespace jm::platform

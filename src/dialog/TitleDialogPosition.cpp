/*
 * Places a dialog's title in two steps: SetPosition sets it above the content box, then LateTick
 * has FollowVisitor move it over the current visitor's head. SetPosition also fills rectThis,
 * which FollowVisitor reads, so it has to run first. When a needed part is missing, FollowVisitor
 * returns false and leaves the title where it last stood.
 */
#include "dialog/TitleDialogPosition.h"

#include <algorithm>

#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "player/Player.h"

namespace jm {

void TitleDialogPosition::SetPosition() {
  rectThis = object().GetComponent<platform::LayoutRect>();
  platform::LayoutRect* self = rectThis.get();
  const platform::LayoutRect* content = rectContent.get();
  if (!self || !content) return;
  // Offsets run y down, so "above by height + offsetY" is a negative offset.
  const float height = content->rect().height > 0 ? content->rect().height : content->size.y;
  // A content height of 300 with an offsetY of 20 gives an offset of -320.
  self->offset = {content->offset.x, -(height + offsetY)};
}

void TitleDialogPosition::LateTick(float /*dt*/) { FollowVisitor(); }

bool TitleDialogPosition::FollowVisitor() {
  platform::LayoutRect* self = rectThis.get();
  const NpcManager* npcs = NpcManager::Instance;
  const NpcController* npc = npcs ? npcs->npcCurrent.get() : nullptr;
  const Player* p = Player::player;
  const platform::Camera* cam = p && p->mainCam ? p->mainCam.get() : platform::Camera::Main();
  const platform::SceneObject* parent = object().parent();
  const platform::LayoutRect* area = parent ? parent->GetComponent<platform::LayoutRect>() : nullptr;
  if (!self || !npc || !cam || !area || area->rect().width <= 0 || area->rect().height <= 0) return false;
  if (platform::Text* t = titleText.get()) t->text = npc->npcData.npcName;
  const platform::UiRect box = area->rect();
  const platform::Vec3 head = npc->transform().position() + platform::Vec3(0, kHeadHeight, 0);
  const platform::Vec3 v = cam->WorldToViewport(head, box.width / box.height);
  if (v.z <= 0) return false;  // behind the view: the place above the box stays
  const platform::Vec2 size = self->rect().width > 0 ? platform::Vec2(self->rect().width, self->rect().height)
                                                     : self->size;
  // The title's centre, in the area's units from its top-left, y down.
  float x = v.x * box.width;
  // Viewport y runs up, so it is flipped first. With v.y 0.7, an area 1000 high and a title 60
  // high, this gives 300 - 30 - 12 = 258.
  float y = (1 - v.y) * box.height - size.y * 0.5f - kGap;
  // The inner max keeps the upper bound from dropping below the lower one when the title is wider
  // than the area; std::clamp requires ordered bounds.
  x = std::clamp(x, size.x * 0.5f, std::max(size.x * 0.5f, box.width - size.x * 0.5f));
  float lowest = box.height - size.y * 0.5f;
  if (const platform::LayoutRect* content = rectContent.get(); content && content->rect().height > 0)
    lowest = content->rect().y - box.y - size.y * 0.5f - kGap;
  // When the room above the content is smaller than the top margin, lowest wins: for a 60-high
  // title and lowest at 150, the bound is min(200, 150), so y is 150.
  y = std::clamp(y, std::min(kTopMargin + size.y * 0.5f, lowest), lowest);
  self->anchorMin = self->anchorMax = {0, 0};
  self->pivot = {0.5f, 0.5f};
  self->offset = {x, y};
  return true;
}

}  // namespace jm

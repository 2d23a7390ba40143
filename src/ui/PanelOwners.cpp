/*
 * Keeps two lists of owner addresses, one for the pointer and one for the freeze, shared by the
 * whole program. Claims and releases change a list and then pass the result on: the window is told
 * owner by owner, while the time scale follows from whether the freeze list is empty. The
 * addresses are compared and never dereferenced here, so an owner has to release its claims before
 * it goes away.
 */
#include "ui/PanelOwners.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/window/Window.h"

namespace jm {

using namespace jm::platform;

namespace {

// Room for more panels than are ever open at once, made as the program
// starts, not when a panel opens.
constexpr std::size_t kOwnersRoom = 32;

std::vector<const void*> RoomyList() {
  std::vector<const void*> owners;
  owners.reserve(kOwnersRoom);
  return owners;
}

std::vector<const void*> g_pointerOwners = RoomyList();
std::vector<const void*> g_freezeOwners = RoomyList();

std::vector<const void*>& Pointers() { return g_pointerOwners; }
std::vector<const void*>& Freezers() { return g_freezeOwners; }

bool Has(const std::vector<const void*>& v, const void* owner) {
  return std::find(v.begin(), v.end(), owner) != v.end();
}

bool Remove(std::vector<const void*>& v, const void* owner) {
  auto it = std::find(v.begin(), v.end(), owner);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

// With A and B both listed, releasing A leaves the scale at 0; releasing B then empties the list
// and sets 1.
void ApplyTimeScale() { Time::SetTimeScale(Freezers().empty() ? 1.0 : 0.0); }

}  // namespace

void PanelOwners::ClaimPointer(const void* owner) {
  // A repeated claim is dropped, so one release always suffices and the owner keeps its first
  // place in the order.
  if (Has(Pointers(), owner)) return;
  Pointers().push_back(owner);
  if (Window* w = Window::Current()) w->SetPointerNeeded(owner, true);
}

void PanelOwners::ReleasePointer(const void* owner) {
  if (!Remove(Pointers(), owner)) return;
  if (Window* w = Window::Current()) w->SetPointerNeeded(owner, false);
}

bool PanelOwners::HoldsPointer(const void* owner) { return Has(Pointers(), owner); }

const std::vector<const void*>& PanelOwners::pointerOwners() { return Pointers(); }

void PanelOwners::ClaimFreeze(const void* owner) {
  if (Has(Freezers(), owner)) return;
  Freezers().push_back(owner);
  ApplyTimeScale();
}

void PanelOwners::ReleaseFreeze(const void* owner) {
  if (!Remove(Freezers(), owner)) return;
  ApplyTimeScale();
}

const std::vector<const void*>& PanelOwners::freezeOwners() { return Freezers(); }

void PanelOwners::Reset() {
  // The window is told per owner, so each one is withdrawn before the list that names them is
  // cleared.
  if (Window* w = Window::Current())
    for (const void* owner : Pointers()) w->SetPointerNeeded(owner, false);
  Pointers().clear();
  // With no freeze held the time scale is left as it is.
  if (!Freezers().empty()) {
    Freezers().clear();
    ApplyTimeScale();
  }
}

}  // namespace jm

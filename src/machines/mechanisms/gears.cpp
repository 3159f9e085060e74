/*
 * Keeps one shared list of gears: a gear adds itself on creation and leaves on destruction, and
 * creating a manager empties the list.
 */
#include "machines/mechanisms/gears.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

struct GearRegister {
  std::vector<Ref<GearBehaviour>> gears;
};

}  // namespace

COMPONENT(GearBehaviour) {
  type.Authored(FIELDS(ToothCount, Phys, GearLayer));
  type.Receives<msg::OnTriggerEnter2D>(&GearBehaviour::OnTriggerEnter);
}
COMPONENT(GearManagerBehaviour) {}

std::vector<Ref<GearBehaviour>>& GearManagerBehaviour::Gears() { return Service<GearRegister>().gears; }

void GearBehaviour::OnCreate() { GearManagerBehaviour::Gears().push_back(this); }

// The event is raised first, while the gear is still in the register.
void GearBehaviour::OnDestroy() {
  onDestroy();
  // Erasing does nothing if a manager created later has already emptied the list.
  std::erase(GearManagerBehaviour::Gears(), Ref<GearBehaviour>(this));
}

void GearBehaviour::OnTriggerEnter(Ref<Collider> other) {
  if (!other || !GearLayer.Has(other->object->GetLayer())) return;
  [[maybe_unused]] const Ref<GearBehaviour> meshed = other->object->GetComponent<GearBehaviour>();
}

}  // namespace game

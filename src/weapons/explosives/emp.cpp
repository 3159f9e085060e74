/*
 * On use, spawns the effect at the object's position and sends an EMP hit to nearby bodies. They
 * come from the world's own list, not from a physics query. SetRange changes the range and the
 * killzone together, so the two agree.
 */
#include "weapons/explosives/emp.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/reflect/describe.h"
#include "weapons/explosions/killzone.h"

namespace game {

COMPONENT(EMPBehaviour) {
  type.Saved(FIELDS(DamageChance, Range));
  type.Authored(FIELDS(ObjectLayers, Effect));
  type.Runtime(FIELDS(Killzone));
  type.Operations(METHODS(Activate, SetRange));
  type.Receives<msg::Use>(&EMPBehaviour::Use);
}

void EMPBehaviour::OnCreate() { Killzone = PlaceKillzone(object, Range); }

void EMPBehaviour::SetRange(float radius) {
  Range = radius;
  ResizeKillzone(Killzone, radius);
}

void EMPBehaviour::Use() {
  if (enabled) Activate();
}

void EMPBehaviour::Activate() {
  const Vec2 centre = object->Position();
  Instantiate(Effect, centre);
  // A copy, since what is hit may add or remove bodies.
  const std::vector<Ref<PhysicalBehaviour>> bodies = Global::main->PhysicalObjectsInWorld;
  for (Ref<PhysicalBehaviour> body : bodies) {
    // An earlier hit may have destroyed a body that is still in the copy.
    if (!body || Utils::Chance(DamageChance)) continue;
    // Measured to the body's position, not to its edge.
    if (Distance(body->object->Position(), centre) < Range) body->object->Send<msg::OnEMPHit>();
  }
}

}  // namespace game

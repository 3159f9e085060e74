/*
 * On its first frame, colours the tinted particle layers, poisons the limbs whose colliders
 * overlap the circle, and only then plays its own particles. Colour, poison type and fingerprint
 * must be set by then, since they are read just once; without a poison type, only the visual
 * effect is left.
 */
#include "bodies/poisons/old_syringe_explosion.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/poisons/poison_spread.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"

namespace game {

COMPONENT(OldSyringeExplosionBehaviour) {
  type.Authored(FIELDS(Radius, Tinted));
  type.Runtime(FIELDS(PoisonType, Fingerprint, Colour));
}

void OldSyringeExplosionBehaviour::OnFirstFrame() {
  for (const Ref<ParticleSystem>& layer : Tinted)
    if (layer) layer->color = Colour;
  if (PoisonType) {
    const auto found =
        physics::OverlapCircle(object->Position(), Radius, QueryFilter().AtMost(kMostColliders));
    for (const Ref<Collider>& collider : found) {
      const Ref<LimbBehaviour> limb = collider->object->GetComponent<LimbBehaviour>();
      if (limb && !limb->IsAndroid) PoisonSpreadBehaviour::Poison(*limb, *PoisonType, Fingerprint);
    }
  }
  if (const Ref<ParticleSystem> particles = object->GetComponent<ParticleSystem>()) particles->Play();
}

}  // namespace game

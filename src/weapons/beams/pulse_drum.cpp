/*
 * Pushes bodies with a fan of rays, all cast within one shot. `Shoot` works out a single force
 * from the base value and the drum's charge, and uses it for the camera shake, the recoil and each
 * hit. All drums share one hit buffer, so a ray's hits are dealt with before the next ray is cast.
 */
#include "weapons/beams/pulse_drum.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "machines/signals/activation_propagation.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kShakePerForce = 0.01f;

}  // namespace

COMPONENT(PulseDrumBehaviour) {
  type.Saved(FIELDS(barrelPosition, barrelDirection, Layers, BaseForce, ChargeInfluence, RayCount,
                    SpreadAngle, Range, EmitterSize));
  type.Authored(FIELDS(PhysicalBehaviour, Source, Clips));
  type.Receives<msg::Use>(&PulseDrumBehaviour::Use);
}

std::vector<RayHit>& PulseDrumBehaviour::Buffer() {
  static std::vector<RayHit> buffer;
  return buffer;
}

void PulseDrumBehaviour::Use(const ActivationPropagation&) {
  if (enabled) Shoot();
}

void PulseDrumBehaviour::Shoot() {
  if (Source) Source->PlayOneShot(Utils::PickRandom(Clips));
  const Vec2 barrel = BarrelPosition(), direction = BarrelDirection();
  // With the defaults, a charge of 3 gives 10 + 3 * 10 = 40, and so a shake of 0.4.
  const float force = BaseForce + (PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0) * ChargeInfluence;
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(force * kShakePerForce, barrel);
  if (PhysicalBehaviour && PhysicalBehaviour->rigidbody)
    PhysicalBehaviour->rigidbody->AddForceAt(-force * direction, barrel);

  const Vec2 across{-direction.y, direction.x};
  std::vector<RayHit>& hits = Buffer();
  for (int i = 0; i < RayCount; ++i) {
    // A drum of one ray casts it straight ahead from the middle.
    const float f = RayCount > 1 ? static_cast<float>(i) / static_cast<float>(RayCount - 1) : 0.5f;
    // With the defaults of 6 rays, 30 degrees and a width of 0.5, the first ray leaves at -15
    // degrees from -0.25, the second at -9 from -0.15 and the last at 15 from 0.25.
    const Vec2 ray = Rotated(direction, f * SpreadAngle - SpreadAngle / 2);
    const Vec2 origin = barrel + across * (f * EmitterSize - EmitterSize / 2);
    const int count = physics::RaycastAll(origin, ray, Range, QueryFilter(Layers).AtMost(kBufferSize), hits);
    for (int h = 0; h < count && Global::main; ++h) {
      const Ref<game::PhysicalBehaviour> body =
          Global::main->PhysicalObjectsInWorldByTransform.Find(hits[h].object);
      // A body met by several rays is pushed once for each. The mass factor gives light and heavy
      // bodies the same acceleration.
      if (body && body->rigidbody)
        body->rigidbody->AddForceAt(ray * force * body->rigidbody->Mass(), hits[h].point);
    }
  }
}

}  // namespace game

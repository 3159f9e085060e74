/*
 * Brings several kinds of harm together in one pop. Burning and charge are polled each frame,
 * contacts are judged by their average impulse, and other messages pop at once, except an entering
 * shot, which waits in a routine. Popping hands over to the effect object and destroys the
 * balloon.
 */
#include "machines/mechanisms/balloon.h"

#include <algorithm>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/contacts.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

/// A bullet has gone through the skin by then.
constexpr float kShotPopDelay = 0.05f;  // seconds
constexpr float kPoppingBurn = 0.02f;
constexpr float kPoppingCharge = 0.01f;

}  // namespace

COMPONENT(BalloonBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour, PoppedEffect, CollisionPressureThreshold));
  type.Operations(METHODS(Pop));
  type.Receives<msg::OnCollisionStay2D>(&Self::OnCollisionStay2D);
  type.Receives<msg::Shot>(&Self::Shot);
  type.Receives<msg::ExitShot>(&Self::ExitShot);
  type.Receives<msg::OnFragmentHit>(&Self::Pop);
  type.Receives<msg::Break>(&Self::Pop);
  type.Receives<msg::Stabbed>(&Self::Pop);
}

void BalloonBehaviour::OnFrame() {
  if (!PhysicalBehaviour) return;
  if (PhysicalBehaviour->BurnProgress > kPoppingBurn || PhysicalBehaviour->Charge() > kPoppingCharge) Pop();
}

void BalloonBehaviour::OnCollisionStay2D(const Collision& collision) {
  // Only the first four contacts are averaged; the buffer is shared by all balloons and refilled
  // on each call.
  const size_t count = std::min(collision.contacts.size(), contactBuffer.size());
  if (count == 0) return;
  std::copy_n(collision.contacts.begin(), count, contactBuffer.begin());
  if (Utils::GetAverageImpulseRemoveOutliers({contactBuffer.data(), count}) > CollisionPressureThreshold)
    Pop();
}

void BalloonBehaviour::Shot() { StartRoutine(PopSoon()); }

void BalloonBehaviour::ExitShot() {
  // Drops a pop still waiting from `Shot`, since this one happens now.
  StopAllRoutines();
  Pop();
}

Routine BalloonBehaviour::PopSoon() {
  co_await Seconds(kShotPopDelay);
  Pop();
}

void BalloonBehaviour::Pop() {
  // Several triggers can arrive before the object is gone; later ones stop here, so the effect is
  // released once.
  if (object->IsBeingDestroyed()) return;
  if (PoppedEffect) {
    // The shreds are cut from the skin, so they have its colour.
    const Ref<SpriteRenderer> skin = PhysicalBehaviour ? PhysicalBehaviour->spriteRenderer : nullptr;
    // Without a particle system or a skin the effect is still shown, just not fitted to the
    // balloon.
    if (const Ref<ParticleSystem> shreds = PoppedEffect->GetComponent<ParticleSystem>(); shreds && skin) {
      shreds->EmitFrom(skin);
      shreds->colorSource = skin->sprite;
    }
    // Detached before the balloon is destroyed, or as its child it would go too. It is switched on
    // only after the particles have their source and colour.
    PoppedEffect->SetParent(nullptr);
    PoppedEffect->SetActive(true);
  }
  Destroy(object);
}

}  // namespace game

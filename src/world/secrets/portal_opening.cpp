/*
 * Advances one progress value on frames, which sets the scale, while physics steps turn it into
 * camera shake. At full progress the object gives off a pulse and an explosion, is switched off
 * and leaves the prefab at its position. The sound's length sets the pace, so it is read at
 * creation, before a frame divides by it.
 */
#include "world/secrets/portal_opening.h"

#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {

COMPONENT(WhOpening) {
  type.Authored(FIELDS(GrowingCurve, Wh, AudioSource));
  type.Saved(FIELDS(t));
  type.Runtime(FIELDS(duration));
}

void WhOpening::OnCreate() {
  // A clip of zero length is passed over, which leaves the duration as it was and avoids a
  // division by zero.
  if (AudioSource && AudioSource->clip && AudioSource->clip->length > 0) duration = AudioSource->clip->length;
}

void WhOpening::OnFrame() {
  t += Time::Delta() / duration;
  // Capped because the last frame can overshoot: at t = 1.02 the curve is still evaluated at 1.
  const float scale = GrowingCurve.Evaluate(Min(t, 1));
  object->SetLocalScale(Vec2(scale, scale));
  if (t >= 1) End();
}

void WhOpening::OnPhysicsStep() {
  if (CameraShakeBehaviour::main)
    CameraShakeBehaviour::main->Shake(t * kShake, object->Position(), kShakeDistanceInfluence);
}

void WhOpening::End() {
  const Vec2 position = object->Position();
  ExplosionCreator::CreatePulseExplosion(position, 650, 35, false, true);
  ExplosionCreator::CreateExplosionWithWater(WaterBehaviour::IsPointUnderWater(position),
                                             {.FragmentationRayCount = 32,
                                              .Position = position,
                                              .Range = 35,
                                              .FragmentForce = 25,
                                              .CreateParticlesAndSound = true,
                                              .EffectSize = ExplosionCreator::EffectSize::Large,
                                              .DismemberChance = 0,
                                              .BallisticShrapnelCount = 0},
                                             true);
  object->SetActive(false);
  if (Wh) Instantiate(Wh, position);
}

}  // namespace game

/*
 * The charge replaces itself with a blast object, whose clock runs in OnFrame and whose single
 * burst of force waits in OnPhysicsStep. With a mute from second 2 to 3, the camera rumbles until
 * 2, the sound is off until 3, and the first physics step after that fires the blast. The magnet's
 * enabled flag doubles as the mark that the blast is still to come.
 */
#include "weapons/explosives/seismic_charge.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/effector.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "world/view/camera_listener.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kTriggerImpulse = 30;
constexpr float kRumble = 20;
constexpr float kRumbleFalloff = 0.5f;
constexpr float kBlastShake = 25;
constexpr float kBlastRange = 350;
constexpr float kFragmentForce = 25;
constexpr float kMaxCharge = 150;

}  // namespace

COMPONENT(SeismicChargeBehaviour) {
  type.Authored(FIELDS(ExplosionPrefab));
  type.Receives<msg::Use>(&SeismicChargeBehaviour::Use);
  type.Receives<msg::OnCollisionEnter2D>(&SeismicChargeBehaviour::OnCollisionEnter2D);
}

void SeismicChargeBehaviour::Use() {
  // Several hard contacts may arrive before the object is gone, and only one blast may result.
  if (!enabled || object->IsBeingDestroyed()) return;
  Instantiate(ExplosionPrefab, object->Position());
  Destroy(object);
}

void SeismicChargeBehaviour::OnCollisionEnter2D(const Collision& collision) {
  // Goes through Use, so a disabled charge ignores blows as well.
  if (collision.contacts[0].normalImpulse > kTriggerImpulse) Use();
}

COMPONENT(SeismicChargeExplosionBehaviour) {
  type.Authored(FIELDS(XScaleCurve, YScaleCurve, SizeMultiplier, Duration, SeismicChargeSound,
                       ExplosionAudioSource, Magnet, Strength, bolt, BoltCount, MuteStartSecond,
                       MuteEndSecond));
}

void SeismicChargeExplosionBehaviour::OnCreate() {
  for (int i = 0; i < BoltCount; ++i) bolts.push_back(Instantiate(bolt, object->Position(), 0, object));
}

void SeismicChargeExplosionBehaviour::OnFirstFrame() {
  FollowCurves();
  ExplosionAudioSource->clip = SeismicChargeSound;
  ExplosionAudioSource->Play();
}

void SeismicChargeExplosionBehaviour::OnFrame() {
  time += Time::Delta();
  FollowCurves();
  SetMuted(time > MuteStartSecond && time <= MuteEndSecond);
  if (time < MuteStartSecond) CameraShakeBehaviour::main->Shake(kRumble, object->Position(), kRumbleFalloff);
}

void SeismicChargeExplosionBehaviour::FollowCurves() {
  // The scale is set from scratch on each call, so nothing accumulates from frame to frame.
  const float progress = time / Duration;
  object->SetLocalScale(Vec2{XScaleCurve.Evaluate(progress), YScaleCurve.Evaluate(progress)} *
                        SizeMultiplier);
}

void SeismicChargeExplosionBehaviour::SetMuted(bool on) {
  // Only a change gets through, so calling this every frame does not mute the listener over and
  // over. OnDestroy relies on it too: removal during the silence brings the sound back, and
  // otherwise changes nothing.
  if (std::exchange(muted, on) == on || !CameraListenerBehaviour::main) return;
  if (on)
    CameraListenerBehaviour::main->Mute();
  else
    CameraListenerBehaviour::main->Unmute();
}

void SeismicChargeExplosionBehaviour::OnPhysicsStep() {
  if (time <= MuteEndSecond || !Magnet->enabled) return;
  const Vec2 centre = object->Position();
  for (Ref<GameObject> shown : bolts) shown->SetActive(false);
  CameraShakeBehaviour::main->Shake(kBlastShake, centre);
  Magnet->enabled = false;

  for (Ref<Collider> collider : physics::OverlapCircle(centre, kBlastRange, Magnet->colliderMask)) {
    GameObject& victim = *collider->object;
    victim.Send<msg::OnFragmentHit>(kFragmentForce);
    // Multiplying by the mass cancels it out: at strength 55 a body of mass 2 gets an impulse of
    // 110, which adds a speed of 55.
    if (const Ref<Rigidbody> body = collider->AttachedBody())
      body->AddImpulse(Normalised(victim.Position() - centre) * (body->Mass() * Strength));
    // An object without this component still gets the fragment hit, but no charge.
    if (const auto body = victim.GetComponent<PhysicalBehaviour>())
      body->SetCharge(Random::Range(0, kMaxCharge));
  }
}

}  // namespace game

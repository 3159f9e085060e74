/*
 * While its explosive is armed, the grenade fixes itself to the first suitable body it hits, and a
 * check in each physics step undoes the bond once the joint or the other body is gone. Blinking
 * runs as a separate routine: it only shows the countdown and sets off nothing itself. An EMP hit
 * disarms the explosive and ends the display.
 */
#include "weapons/explosives/sticky_grenade.h"

#include "bodies/limb/limb_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/stats/stat_manager.h"
#include "weapons/explosions/explosive_behaviour.h"

namespace game {
namespace {

constexpr int kSlowToggles = 12;
constexpr float kSlowInterval = 0.474f;  // seconds
constexpr int kFastToggles = 14;
constexpr float kFastInterval = 0.061f;

}  // namespace

COMPONENT(StickyGrenadeBehaviour) {
  type.Authored(FIELDS(LightInterval, light, ArmedLightColour, HotLightColor, Explosive,
                       StickyPropertiesToIgnore, AudioSource));
  type.Operations(METHODS(StartBlinking, DestroyJoint));
  type.Receives<msg::OnCollisionEnter2D>(&StickyGrenadeBehaviour::OnCollisionEnter2D);
  type.Receives<msg::OnJointBreak2D>(&StickyGrenadeBehaviour::OnJointBreak2D);
  type.Receives<msg::OnEMPHit>(&StickyGrenadeBehaviour::OnEMPHit);
}

bool StickyGrenadeBehaviour::IsStickyWith(const PhysicalBehaviour& body) const {
  return !Contains(StickyPropertiesToIgnore, body.Properties);
}

void StickyGrenadeBehaviour::OnCollisionEnter2D(const Collision& collision) {
  if (isStuck || !Explosive->Armed) return;
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collision.object);
  if (!body || !IsStickyWith(*body)) return;

  isStuck = true;
  CreateJoint(*body);
  const auto limb = body->object->GetComponent<LimbBehaviour>();
  // Worked out anew at each sticking; a body that is no limb gives false.
  isStuckToHuman = limb && limb->SpeciesIdentity == Species::Human;
}

void StickyGrenadeBehaviour::CreateJoint(const PhysicalBehaviour& body) {
  Destroy(joint);
  joint = object->AddComponent<FixedJoint>();
  joint->SetConnectedBody(body.rigidbody);
  object->SetLayer(Layer::Debris);
}

void StickyGrenadeBehaviour::DestroyJoint() {
  object->SetLayer(Layer::Objects);
  isStuck = false;
  Destroy(joint);
}

void StickyGrenadeBehaviour::OnPhysicsStep() {
  const bool holds = joint && joint->ConnectedBody();
  // `isStuck` and the joint must agree: being stuck without a working joint, or having a joint
  // while not stuck, leads to a reset.
  if (isStuck ? !holds : static_cast<bool>(joint)) DestroyJoint();
}

void StickyGrenadeBehaviour::OnJointBreak2D(Ref<Joint> broken) {
  // Other joints on this object may break too, and they leave the bond alone.
  if (broken == joint) DestroyJoint();
}

void StickyGrenadeBehaviour::StartBlinking() {
  // Arming it again does not put off the first fuse.
  if (blinking) return;
  blinking = StartRoutine(Blink());
  AudioSource->Play();
}

Routine StickyGrenadeBehaviour::Blink() {
  light->color = ArmedLightColour;
  // The 12 slow toggles take about 5.7 seconds and the 14 fast ones about 0.85. Both counts are
  // even, so the light ends each phase as it began it.
  co_await Toggle(kSlowToggles, kSlowInterval);
  light->color = HotLightColor;
  aboutToExplode = true;
  co_await Toggle(kFastToggles, kFastInterval);
}

Routine StickyGrenadeBehaviour::Toggle(int times, float interval) {
  // Every wait ends on a whole frame, so each is cut short by what the earlier ones overran.
  float late = 0;
  for (int i = 0; i < times; ++i) {
    light->enabled = !light->enabled;
    // If a wait of 0.061 ends 0.010 late, the next one lasts 0.051, so delays do not add up.
    const float due = Time::Now() + interval - late;
    co_await Seconds(interval - late);
    late = Time::Now() - due;
  }
}

void StickyGrenadeBehaviour::OnEMPHit() {
  Explosive->Disarm();
  Explosive->ArmOnUse = false;
  // Left running, the routine would switch the light on again.
  blinking.Stop();
  light->enabled = false;
  AudioSource->Stop();
  if (isStuckToHuman && aboutToExplode) StatManager::UnlockAchievement("EMP_STICKY_GRENADE");
}

}  // namespace game

/*
 * Fires an instant beam from the barrel and applies its effects where it meets something. A use
 * message or a direct call leads to `Shoot`, which applies the recoil and picks one of two shots
 * by the charge of the cannon's body. Both shots place the line and glow, pass what they meet to
 * `Hit`, play the sound and shake, and then start `Blink`, which shows the visuals for a moment. A
 * cannon without a line, glow or sound still shoots.
 */
#include "weapons/beams/beam_cannon.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kReach = 100000;
constexpr float kBlink = 0.05f;  // seconds
constexpr float kShotHeat = 30;  // degrees, to the cannon
constexpr float kTargetHeat = 300;
constexpr float kPush = 5;  // impulse along the beam
constexpr float kBreak = 25;

ExplosionCreator::ExplosionParameters HitBlast(Vec2 point) {
  return {.FragmentationRayCount = 32,
          .Position = point,
          .Range = 2,
          .FragmentForce = 2,
          .CreateParticlesAndSound = true,
          .EffectSize = ExplosionCreator::EffectSize::Large,
          .DismemberChance = 1,
          .BallisticShrapnelCount = 0};
}

}  // namespace

COMPONENT(BeamCannonBehaviour) {
  type.Saved(FIELDS(barrelPosition, barrelDirection, OverchargeThreshold, ScreenShake, Recoil, LayerMask));
  type.Authored(FIELDS(PhysicalBehaviour, LineRenderer, GlowSprite, AudioSource));
  type.Runtime(FIELDS(bufferLength));
  type.Receives<msg::Use>(&BeamCannonBehaviour::Use);
}

void BeamCannonBehaviour::OnCreate() {
  buffer.reserve(kBufferSize);
  if (LineRenderer) {
    // The shots write the far end of the line in its own object's coordinates, so in world space
    // it would be drawn in the wrong place.
    LineRenderer->worldSpace = false;
    LineRenderer->enabled = false;
  }
  if (GlowSprite) GlowSprite->enabled = false;
}

void BeamCannonBehaviour::Use(const ActivationPropagation&) { Shoot(); }

void BeamCannonBehaviour::Shoot() {
  const Vec2 barrel = BarrelPosition(), direction = BarrelDirection();
  if (PhysicalBehaviour && PhysicalBehaviour->rigidbody)
    PhysicalBehaviour->rigidbody->AddImpulseAt(-Recoil * direction, barrel);
  // The test is strict: at the default threshold of 50, a charge of exactly 50 still gives a
  // normal shot.
  if (PhysicalBehaviour && PhysicalBehaviour->Charge() > OverchargeThreshold)
    OverchargedShot(barrel, direction);
  else
    NormalShot(barrel, direction);
}

void BeamCannonBehaviour::NormalShot(Vec2 barrel, Vec2 direction) {
  if (const auto hit = physics::Raycast(barrel, direction, kReach, LayerMask)) {
    // The line must already have a second point, as only its position is replaced.
    if (LineRenderer) LineRenderer->positions[1] = LineRenderer->object->InverseTransformPoint(hit->point);
    SetGlow(hit->distance);
    Hit(hit->object, hit->point, direction);
  } else {
    // A miss draws the full reach along the line object's x axis, which therefore has to point
    // along the barrel.
    if (LineRenderer) LineRenderer->positions[1] = {kReach, 0};
    SetGlow(kReach);
  }
  PlayShot(ScreenShake);
  if (PhysicalBehaviour && PhysicalBehaviour->SimulateTemperature)
    PhysicalBehaviour->Temperature += kShotHeat;
  StartRoutine(Blink());
}

void BeamCannonBehaviour::OverchargedShot(Vec2 barrel, Vec2 direction) {
  // The engine's default layers: the cannon's own mask does not hold this beam back. Triggers are left out,
  // or it would blast thin air where it crosses an invisible zone, such as the one a sentry watches.
  bufferLength = physics::LinecastAll(barrel, barrel + kReach * direction,
                                      QueryFilter().WithoutTriggers().AtMost(kBufferSize), buffer);
  if (LineRenderer) LineRenderer->positions[1] = {kReach, 0};
  SetGlow(kReach);
  for (int i = 0; i < bufferLength; ++i)
    if (buffer[i].object) Hit(buffer[i].object, buffer[i].point, direction);
  PlayShot(2 * ScreenShake);
  StartRoutine(Blink());
}

void BeamCannonBehaviour::Hit(Ref<GameObject> target, Vec2 point, Vec2 direction) {
  // The blast comes before the tests below, so bounds and objects without a registered body are
  // blasted too, but get no heat, fire or push.
  ExplosionCreator::Explode(HitBlast(point));
  if (!target || !Global::main || target->GetLayer() == Layer::Bounds) return;
  const Ref<game::PhysicalBehaviour> body = Global::main->PhysicalObjectsInWorldByTransform.Find(target);
  if (!body) return;
  if (body->SimulateTemperature) body->Temperature += kTargetHeat;
  body->Ignite(true, point);
  // The impulse is not scaled by mass: 5 gives a body of mass 1 a speed of 5 units a second, one
  // of mass 10 only 0.5.
  if (body->rigidbody) body->rigidbody->AddImpulseAt(kPush * direction, point);
  body->BurnIntensity = 1;
  target->Send<msg::Break>(kBreak * direction);
  target->Send<msg::Slice>();
}

void BeamCannonBehaviour::SetGlow(float length) {
  if (!GlowSprite) return;
  // The glow is centred halfway along the beam and scaled to twice its length: a hit at 10 puts it
  // at x = 5 with a scale of 20.
  GlowSprite->object->SetLocalPosition({length / 2, 0});
  GlowSprite->object->SetLocalScale({2 * length, 2 * length});
}

void BeamCannonBehaviour::PlayShot(float shake) {
  if (AudioSource) AudioSource->PlayOneShot(AudioSource->clip);
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(shake, object->Position());
}

Routine BeamCannonBehaviour::Blink() {
  if (LineRenderer) LineRenderer->enabled = true;
  if (GlowSprite) GlowSprite->enabled = true;
  co_await Seconds(kBlink);
  if (LineRenderer) LineRenderer->enabled = false;
  if (GlowSprite) GlowSprite->enabled = false;
}

}  // namespace game

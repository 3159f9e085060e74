#include "interaction/tools/powers/area_powers.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/input_gates.h"

namespace game {
namespace {

constexpr QueryFilter kAffected =
    QueryFilter{Layer::Debris, Layer::Objects, Layer::CollidingDebris}.AtMost(256);
/// Within this distance of the pointer a radial force fades, instead of flipping to and fro.
constexpr float kCoreRadius = 0.25f;
constexpr float kSweepBoost = 0.05f;

}  // namespace

COMPONENT(AOEPowerTool) {}
COMPONENT(PushPowerTool) {}
COMPONENT(PullPowerTool) {}
COMPONENT(LiftPowerTool) {}

void AOEPowerTool::OnCreate() {
  const Ref<GameObject> created = CreateEffectObject();
  if (!created) return;
  effect = created->GetComponent<ParticleSystem>();
  effectSound = created->GetComponent<AudioSource>();
}

void AOEPowerTool::OnPhysicsStep() {
  const Vec2 pointer = Global::main->MousePosition;
  mouseMovement = (pointer - std::exchange(oldMousePos, pointer)) * MouseMoveInfluence();
}

void AOEPowerTool::OnAfterFrame() {
  if (effect) effect->object->SetPosition(Global::main->MousePosition);
}

void AOEPowerTool::OnSelect() {
  // A finger that comes down makes the pointer jump, which is no sweep.
  oldMousePos = Global::main->MousePosition;
  mouseMovement = {};
  if (effect) effect->Play();
  if (effectSound) effectSound->Play();
}

void AOEPowerTool::OnFixedHold() {
  // In the steps of the press's own frame the hub still has the pointer's old place.
  if (IsPointerBlocked() || InputSystem::Down("drag")) return;
  for (Ref<Collider> collider : physics::OverlapCircle(Global::main->MousePosition, Radius(), kAffected))
    if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object)) HandleObject(*body);
}

void AOEPowerTool::OnDeselect() {
  if (effect && effect->IsPlaying()) effect->Stop();
  if (effectSound) effectSound->Stop();
}

float AOEPowerTool::GetFalloff(float intensity, float squaredDistance, float maximum) const {
  return Min(intensity * 4 / squaredDistance + LengthSquared(mouseMovement) * kSweepBoost, maximum);
}

void AOEPowerTool::Drive(PhysicalBehaviour& body, Vec2 direction) const {
  const float squaredDistance = DistanceSquared(Global::main->MousePosition, body.object->Position());
  const Vec2 acceleration = direction * GetFalloff(Force(), squaredDistance, MaxForce()) +
                            mouseMovement * GetFalloff(1, squaredDistance, 1);
  body.rigidbody->AddForce(acceleration * body.rigidbody->Mass());
}

void AOEPowerTool::DriveRadially(PhysicalBehaviour& body, float sense, float damping) const {
  const Vec2 offset = Global::main->MousePosition - body.object->Position();
  const float distance = Max(Length(offset), kCoreRadius);
  if (distance < DampeningRadius()) {
    engine::Rigidbody& rigidbody = *body.rigidbody;
    rigidbody.SetVelocity(rigidbody.Velocity() * damping);
    rigidbody.SetAngularVelocity(rigidbody.AngularVelocity() * damping);
  }
  Drive(body, offset / distance * sense);
}

}  // namespace game

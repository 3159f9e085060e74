#include "interaction/tools/powers/lightning_tool.h"

#include <cmath>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/input_gates.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/water.h"

namespace game {
namespace {

constexpr float kFlickGain = 19;
constexpr float kChargeRate = 2;  // per second, under the pointer
constexpr float kReach = 5000;
constexpr float kBoltCharge = 150;
constexpr float kBendShare = 0.2f;  // of the bolt's length
constexpr float kNoiseStretch = 19;
constexpr float kRoughness = 0.2f;
constexpr int kFewestFlashes = 2;
constexpr int kMostFlashes = 4;
constexpr float kFlashTime = 0.032f;  // seconds
constexpr Vec2 kDarkTime{0.032f, 0.3f};

ExplosionCreator::ExplosionParameters Blast(Vec2 at) {
  return {.FragmentationRayCount = 8,
          .Position = at,
          .Range = 15,
          .FragmentForce = 8,
          .CreateParticlesAndSound = true,
          .EffectSize = ExplosionCreator::EffectSize::Large,
          .DismemberChance = 0,
          .BallisticShrapnelCount = 0};
}

/// The first thing along the flick. A flick that ends on a body strikes that body where it ended, since a
/// cast from inside it would pass it by and draw the bolt out of it.
std::optional<RayHit> Target(Vec2 from, Vec2 direction, LayerMask mask) {
  const Overlaps under = physics::OverlapPoint(from, QueryFilter(mask).WithoutTriggers().AtMost(1));
  if (under.empty()) return physics::Raycast(from, direction, kReach, mask);
  const Ref<Collider> collider = under.front();
  return RayHit{
      .point = from, .normal = -Normalised(direction), .collider = collider, .object = collider->object};
}

Vec3 PointerOnScreen() {
  const Vec2 pointer = input::PointerPosition();
  return {pointer.x, pointer.y, 0};
}

}  // namespace

COMPONENT(LightningToolEntityBehaviour) {
  type.Authored(FIELDS(ParticleSystem, AudioSource, LoopingAudio, SingleBolt, LargeFlashLight, BoltThreshold,
                       CooldownTime, Radius, Ignite, Release, Thunder));
  type.Runtime(FIELDS(delta, oldPos, cooldown, vertices, mask, isHeld));
}

void LightningToolEntityBehaviour::OnCreate() {
  mask = LayerMask{Layer::Objects, Layer::Bounds};
  if (SingleBolt) vertices.resize(SingleBolt->positions.size());
  ShowBolt(false);
}

void LightningToolEntityBehaviour::ShowBolt(bool shown) {
  if (SingleBolt) SingleBolt->enabled = shown;
  if (LargeFlashLight) LargeFlashLight->enabled = shown;
}

void LightningToolEntityBehaviour::StartHold() {
  if (!enabled) return;
  ShowBolt(false);
  if (AudioSource) AudioSource->PlayOneShot(Ignite);
  if (LoopingAudio) LoopingAudio->Play();
  if (ParticleSystem) ParticleSystem->Play();
  isHeld = true;
  oldPos = PointerOnScreen();
}

void LightningToolEntityBehaviour::StopHold() {
  if (!enabled) return;
  ShowBolt(false);
  if (LoopingAudio) LoopingAudio->Stop();
  if (isHeld && AudioSource) AudioSource->PlayOneShot(Release);
  if (ParticleSystem) ParticleSystem->Stop();
  isHeld = false;
}

void LightningToolEntityBehaviour::OnFrame() {
  if (!isHeld) return;
  const Vec3 pointer = PointerOnScreen();
  delta = (pointer - oldPos) * (Time::RealDelta() * kFlickGain);
  oldPos = pointer;
  ChargeUnderPointer();
  if (cooldown > 0)
    cooldown -= Time::RealDelta();
  else if (delta.x * delta.x + delta.y * delta.y > BoltThreshold)
    StartRoutine(Bolt());
}

void LightningToolEntityBehaviour::ChargeUnderPointer() {
  buffer = physics::OverlapCircle(Global::main->MousePosition, Radius, QueryFilter().AtMost(64));
  for (const Ref<Collider>& collider : buffer)
    if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object))
      body->charge += kChargeRate * Time::Delta();
}

Routine LightningToolEntityBehaviour::Bolt() {
  const Vec2 from = object->Position();
  const std::optional<RayHit> hit = Target(from, {delta.x, delta.y}, mask);
  if (!hit) co_return;
  cooldown = CooldownTime;
  if (AudioSource) AudioSource->PlayOneShot(Utils::PickRandom(Thunder));

  // The bolt bows out most in its middle. One that starts on its target has no room to bow.
  const float noiseSeed = Random::Value() * 10000;
  const float bend = kBendShare * hit->distance;
  const int count = static_cast<int>(vertices.size());
  for (int j = 0; j < count; ++j) {
    const float s = static_cast<float>(j) / count;
    Vec2 point = LerpUnclamped(from, hit->point, s);
    if (bend > 0) {
      const Vec2 noise = Utils::GetPerlin2Mapped(noiseSeed, s / bend * kNoiseStretch);
      point += bend * (1 - std::abs(2 * s - 1)) * (noise + kRoughness * Random::InsideUnitCircle());
    }
    vertices[j] = point;
  }
  if (SingleBolt) SingleBolt->positions = vertices;

  const Vec2 point = hit->point;
  ExplosionCreator::CreateExplosionWithWater(WaterBehaviour::IsPointUnderWater(point), Blast(point), true);
  if (const Ref<PhysicalBehaviour> body =
          hit->collider ? PhysicalBehaviour::Of(hit->collider->object) : nullptr)
    body->charge += kBoltCharge;

  for (int shown = 0; shown < Random::RangeInt(kFewestFlashes, kMostFlashes + 1); ++shown) {
    ShowBolt(true);
    co_await Seconds(kFlashTime);
    ShowBolt(false);
    co_await Seconds(Utils::RandomBetween(kDarkTime));
  }
}

COMPONENT(LightningTool) { type.Runtime(FIELDS(lightningEntity)); }

void LightningTool::OnCreate() {
  const Ref<GameObject> entity =
      Instantiate(Load<Prefab>("Prefabs/LightningToolEntity"), Global::main->MousePosition);
  lightningEntity = entity->GetComponent<LightningToolEntityBehaviour>();
  entity->SetActive(false);
}

void LightningTool::OnToolChosen() {
  if (lightningEntity) lightningEntity->object->SetActive(true);
}

void LightningTool::OnToolUnchosen() {
  if (!lightningEntity) return;
  lightningEntity->StopHold();
  lightningEntity->object->SetActive(false);
}

void LightningTool::OnFrame() {
  if (!lightningEntity || !lightningEntity->object->IsActive()) return;
  if (InputSystem::Up("drag")) lightningEntity->StopHold();
  if (IsPointerBlocked()) return;
  lightningEntity->object->SetPosition(Global::main->MousePosition);
  if (InputSystem::Down("drag")) lightningEntity->StartHold();
}

}  // namespace game

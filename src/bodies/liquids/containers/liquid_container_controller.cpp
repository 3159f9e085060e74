/*
 * Simulates particles in the container's own space and passes them, with the level and colour, to
 * the renderer's shader values. Physics steps move positions and velocities; frames ease
 * particlePositions, the drawn copy, towards them; the values are written just before drawing.
 * NoNeedToSimulate gates the steps, the easing and the particle values, while the level and colour
 * are written either way. FillPercentage comes from outside and also sets how far the particles
 * repel each other and how loud the sloshing is.
 */
#include "bodies/liquids/containers/liquid_container_controller.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

// Per physics step.
constexpr float kVelocityKept = 0.95f;
constexpr float kInertia = 0.25f;
constexpr float kGravity = 0.002f;
constexpr float kMotion = 0.1f;
constexpr float kJitter = 0.01f;
/// How far the repulsion between two particles reaches, as a multiple of the offset distance.
constexpr float kReach = 1.5f;
constexpr float kEdgePush = 0.5f;
/// Of the gap to the target loudness, per physics step.
constexpr float kVolumeFollow = 0.6f;
/// The share of the gap that is left after a second of smoothing the drawn particles.
constexpr float kSmoothingLeft = 0.00025f;

const Symbol kLiquidColor("_LiquidColor");
const Symbol kFill("_Fill");
const Symbol kUvBounds("_UvBounds");
const Symbol kUp("_Up");
const Symbol kParticles("_Particles");
const Symbol kParticleCount("_ParticleCount");
const Symbol kClipThreshold("_ClipThreshold");

/// 1 when half full, and 0 when empty or full.
float Sloshiness(float fill) { return std::pow(4 * fill - 4 * fill * fill, 3.f); }

// Strongest at the wall: 0.035 at distance 0, and about 0.029 at 0.1. The sign of the distance is
// dropped, so a particle just past the wall gets a push of the same kind.
float EdgePush(float distance) {
  return kEdgePush / Square(std::abs(distance) + 1) * LiquidContainerController::repulsionForce;
}

}  // namespace

COMPONENT(LiquidContainerController) {
  type.Authored(
      FIELDS(Rigidbody, SloshingSource, SloshingIntensity, LowFidelityLiquid, Container, ParticleRadius));
  type.Runtime(FIELDS(FillPercentage));
  type.Runtime(PROPERTIES(Color));
}

void LiquidContainerController::SetColor(engine::Color color) {
  colour = color;
  if (renderComponent) renderComponent->values.SetColor(kLiquidColor, color);
}

bool LiquidContainerController::NoNeedToSimulate() const {
  return !isFancy || Approximately(FillPercentage, 0) || Approximately(FillPercentage, 1);
}

void LiquidContainerController::OnCreate() {
  isFancy = UserPreferenceManager::Current().FancyEffects;
  renderComponent = object->GetComponent<Renderer>();
  if (renderComponent) renderComponent->material = LowFidelityLiquid;
  for (int i = 0; i < particleCount; ++i) {
    positions[i] = {Random::Range(Container.min.x, Container.max.x),
                    Random::Range(Container.min.y, Container.max.y)};
    velocities[i] = {};
    particlePositions[i] = Vec4(positions[i], 0, 0);
  }
}

void LiquidContainerController::OnFirstFrame() {
  if (SloshingSource) SloshingSource->enabled = isFancy;
  if (!isFancy) return;
  Simulate();
  for (int i = 0; i < particleCount; ++i) particlePositions[i] = Vec4(positions[i], 0, 0);
}

void LiquidContainerController::OnPhysicsStep() {
  if (NoNeedToSimulate() || (renderComponent && !renderComponent->IsVisible())) return;
  Simulate();
}

void LiquidContainerController::Simulate() {
  const Vec2 gravity = object->InverseTransformDirection(physics::Gravity());
  const Vec2 velocity = Rigidbody ? Rigidbody->Velocity() : Vec2{};
  // Old minus new, since the liquid lags behind its container: speeding up from 0 to 2 along x
  // gives a push of -2. It is the change per step, not divided by time.
  acceleration = preVelocity - velocity;
  preVelocity = velocity;
  const Vec2 push = object->InverseTransformDirection(acceleration);
  // At half full this is 0.11, so particles repel each other within 0.165 and the walls push
  // within 0.11. A fuller container spreads its particles wider.
  const float offset = OffsetRepulsionDistance();

  for (int i = 0; i < particleCount; ++i) {
    for (int j = 0; j < particleCount; ++j) {
      if (i == j) continue;
      const Vec2 d = positions[j] - positions[i];
      const float length = Length(d);
      // Two particles in the same place have no direction to push along, and the division below
      // would be by zero; a small random shift parts them.
      if (length == 0)
        positions[i] += Random::InsideUnitCircle() * kJitter;
      else if (length < kReach * offset)
        velocities[i] += d / length / (length * length + 1) * -repulsionForce;
    }
  }

  const float gravityScale = Rigidbody ? Rigidbody->GravityScale() : 1;
  const Bounds& box = Container;
  float speeds = 0;
  for (int i = 0; i < particleCount; ++i) {
    Vec2& position = positions[i];
    Vec2& v = velocities[i];
    // A particle may end a step outside the box. The next step stops it on the axis where it left,
    // keeps its speed along the other, and puts it back on the edge.
    if (!box.Contains(position)) {
      if (position.x < box.min.x || position.x > box.max.x) v.x = 0;
      if (position.y < box.min.y || position.y > box.max.y) v.y = 0;
      position = box.ClosestPoint(position);
    }
    const Vec2 u = v;
    position += u * kMotion;
    v = u * kVelocityKept + push * kInertia + gravity * (kGravity * gravityScale);
    speeds += LengthSquared(v);

    if (position.x - box.min.x < offset) v.x += EdgePush(position.x - box.min.x);
    if (position.y - box.min.y < offset) v.y += EdgePush(position.y - box.min.y);
    if (box.max.x - position.x < offset) v.x -= EdgePush(box.max.x - position.x);
    if (box.max.y - position.y < offset) v.y -= EdgePush(box.max.y - position.y);
  }

  if (!SloshingSource) return;
  // The mean of the squared speeds, weakened away from half full: a quarter full gives 0.75 cubed,
  // about 0.42.
  const float target = speeds * (1.f / particleCount) * SloshingIntensity * Sloshiness(FillPercentage);
  SloshingSource->volume += (target - SloshingSource->volume) * kVolumeFollow;
}

void LiquidContainerController::OnFrame() {
  if (NoNeedToSimulate()) {
    // No step runs now to bring the volume down, so the sound would otherwise hang at its last
    // loudness.
    if (SloshingSource) SloshingSource->volume = 0;
    return;
  }
  // Follows the time passed, so the easing does not depend on the frame rate: a frame of 1/60 s
  // closes about 13% of the gap, and two of 1/120 s together close as much.
  const float t = Clamp01(1 - std::pow(kSmoothingLeft, Time::Delta()));
  for (int i = 0; i < particleCount; ++i) {
    const Vec2 smoothed =
        LerpUnclamped(Vec2(particlePositions[i].x, particlePositions[i].y), positions[i], t);
    particlePositions[i] = Vec4(smoothed, 0, 0);
  }
}

void LiquidContainerController::OnBeforeDraw() {
  if (!renderComponent) renderComponent = object->GetComponent<Renderer>();
  if (!renderComponent) return;
  WriteFill();
  // The surface follows the particles for as long as they move.
  if (!NoNeedToSimulate()) SetShaderProperties();
}

void LiquidContainerController::WriteFill() {
  ShaderValues& values = renderComponent->values;
  values.SetColor(kLiquidColor, colour);
  values.SetFloat(kFill, FillPercentage);
  values.SetVector(kUvBounds, UvBounds());
  // The surface lies level in the world, however the container is turned.
  const Vec2 down = physics::Gravity();
  values.SetVector(kUp, LengthSquared(down) > 0 ? object->InverseTransformDirection(-down) : Vec2{0, 1});
}

Vec4 LiquidContainerController::UvBounds() const {
  return {Container.min.x + 0.5f, Container.min.y + 0.5f, Container.max.x + 0.5f, Container.max.y + 0.5f};
}

void LiquidContainerController::AddForce(Vec2 force, float randomisation) {
  if (!isFancy) return;
  const Vec2 local = object->InverseTransformDirection(force);
  for (Vec2& v : velocities) v += local * (1 - Random::Value() * randomisation);
}

float LiquidContainerController::TransformSoundVolume(float input) const {
  return input * Sloshiness(FillPercentage);
}

float LiquidContainerController::GetClipThreshold() const {
  // The floor of 0.01 keeps a radius of 0 from dividing by zero. At a radius of 1, a fill of 0.25
  // gives 0.75.
  return (1 - FillPercentage) / Max(ParticleRadius, 0.01f);
}

void LiquidContainerController::SetShaderProperties() {
  if (!renderComponent) return;
  ShaderValues& values = renderComponent->values;
  values.SetArray(kParticles, particlePositions);
  values.SetFloat(kParticleCount, particleCount);
  values.SetFloat(kClipThreshold, GetClipThreshold());
  values.SetVector(kUvBounds, UvBounds());
}

}  // namespace game

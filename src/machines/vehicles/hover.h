#pragma once

// The hovercar and the hover thruster, which float on rays cast at the ground below them.

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class CosmeticRotationBehaviour;
class PhysicalBehaviour;

/// The lift of one hover point, found by `HoverSupport`.
struct HoverContact {
  Vec2 point;  // the hover point, in the world
  Vec2 hit;    // where its ray met the ground
  float distance = 0;
  float force = 0;  // along the body's up direction
  /// The ground's body, when it is a registered one.
  Ref<PhysicalBehaviour> ground;
};

/// Springs a body up from the ground under each hover point: the nearer the ground within twice the point's
/// height, and the more squarely it faces the body, the harder. Each point that carries the body also takes
/// a share of its velocity.
struct HoverSupport {
  std::vector<Ref<GameObject>> points;
  LayerMask layers;
  float strength = 1;
  float power = 2;
  float velocityRetention = 0.99f;

  /// Lifts `body` at each point whose ray of twice `heights[i]` meets the ground, and lists those points in
  /// `contacts`, which is cleared first. Nothing while the body is not dynamic.
  void Apply(PhysicalBehaviour& body, const std::vector<float>& heights,
             SmallVector<HoverContact, 8>& contacts) const;
};

/// A car without wheels that floats over whatever lies below its hover points, switched on or off, and
/// drives along its own axis while it is on and carried.
class HovercarBehaviour : public Component {
 public:
  float HoverHeight = 1.189f;  // world units, above each hover point
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<CosmeticRotationBehaviour> Fan;
  Ref<AudioSource> IdleLoop;
  Ref<AudioSource> AccLoop;
  std::vector<Ref<GameObject>> HoverPoints;
  LayerMask Layers;
  float ForceMultiplier = 1;
  float FactorPower = 2;
  /// Of the velocity, per carrying point and physics step.
  float VelocityRetention = 0.99f;
  float ParkForceMultiplier = 1;
  /// The drive force; its sign is the gear.
  float BaseSpeed = 1;
  bool Activated = false;

  bool IsOnGround() const { return onGround; }
  /// Along the body's right direction, as it is now.
  Vec2 DriveForce() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);
  void Reverse() { BaseSpeed = -BaseSpeed; }

 private:
  void SetLoops(bool on);

  HoverSupport Support() const;

  std::vector<float> calibratedHeights;
  SmallVector<HoverContact, 8> contacts;
  bool onGround = false;
};

/// A unit that holds itself at a height above the ground while switched on. Red raises it, blue lowers it,
/// and the context menu sets the height in metres.
class HoverThrusterBehaviour : public Component {
 public:
  static constexpr float MinHeight = 0.6068182f;     // world units: 0.5 m
  static constexpr float MaxHeight = 12136.364f;     // world units: 10 km
  static constexpr float kHeightStep = 0.08239701f;  // world units, for each red or blue signal
  static constexpr float kHeightRate = 4.11985f;     // world units per second of continuous use

  float BaseHoverHeight = 1.2136364f;  // world units: 1 m
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<SpriteRenderer> GlowSprite;
  Ref<SpriteRenderer> Light;
  Ref<ParticleSystem> Effects;
  Ref<AudioSource> IdleLoop;
  std::vector<Ref<GameObject>> HoverPoints;
  LayerMask Layers;
  float ForceMultiplier = 1;
  float FactorPower = 2;
  float VelocityRetention = 0.99f;
  bool Activated = false;

  void OnFirstFrame() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);
  /// Brings the glow, the light, the exhaust and the hum in line with `Activated`.
  void UpdateActivation();
  /// In world units, clamped.
  void SetHoverHeight(float height);

 private:
  std::vector<float> calibratedHeights;
  SmallVector<HoverContact, 8> contacts;
};

}  // namespace game

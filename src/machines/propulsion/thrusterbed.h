#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A rocket thruster bed. Switched on, its thrust ramps up over a second while it heats itself, and its
/// exhaust blasts, heats, chars and lights what lies behind it. Charge makes all of it fiercer.
class ThrusterbedBehaviour : public Component {
 public:
  /// Strength over the first second of a run, 0..1.
  Curve StartupStrengthCurve = Curve::Linear(0, 0, 1, 1);
  bool Activated = false;
  float ThrustingForce = 320;
  /// In its own axes, scale included. The exhaust leaves the other way.
  Vec2 RelativeDirection{0, 1};
  Ref<ParticleSystem> effect;
  Ref<AudioSource> lowAudio;
  Ref<AudioSource> highAudio;
  /// Both may be absent.
  Asset<AudioClip> IgnitionSound;
  Asset<AudioClip> ExtinguishSound;
  bool DoBurnOthers = true;
  float TemperatureTarget = 600;  // degrees Celsius
  /// The exhaust rays: how many, spread over what width along `BurnRayPerpendicular`, and how long.
  int BurnRayCount = 3;
  float BurnRayWidth = 1;
  float BurnRayLength = 5;
  /// In its own axes.
  Vec2 BurnRayOffset;
  Vec2 BurnRayPerpendicular{0, 1};
  LayerMask LayersToBurn;

  /// 0..1: how far the ramp of this run has come.
  float Progress() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);
  void Shocked(Vec2 zap);
  /// Brings the exhaust and the sounds in line with `Activated`, and starts the ramp again.
  void UpdateActivation();

 private:
  void SetParticles(float progress, float charge);
  void BurnOthers(float progress, float charge);

  Ref<game::PhysicalBehaviour> body;
  float runTime = 0;  // seconds since it was last switched
};

}  // namespace game

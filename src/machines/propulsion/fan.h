#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

enum class FanMode { Fan, Propeller };

/// Spinning blades. As a fan it blows what lies before it away, holds itself off the ground it blows at,
/// and batters what touches its blades; as a propeller it only pushes its own body.
class FanBehaviour : public Component {
 public:
  static constexpr float HalfPi = 1.570796f;

  float Strength = 1;
  /// Half the length of the blown area, in world units.
  float Range = 5;
  float AreaWidth = 1;
  /// Where the blown area is centred and its rays start, in its own axes.
  Vec2 LocalStartPos;
  /// In its own axes: the way that it pushes itself. The air leaves the other way.
  Vec2 RelativeDirection{0, -1};
  /// The box round the blades, in its own axes, and the way that it batters what is in it.
  Vec2 DeathSize;
  Vec2 DeathDirection;
  Vec2 DeathLocalStartPos;
  Ref<SpriteRenderer> FirstBladeRenderer;
  Ref<SpriteRenderer> SecondBladeRenderer;
  bool Activated = false;
  Ref<AudioSource> Audio;
  Asset<AudioClip> Switch;
  Asset<AudioClip> StartupSound;
  Asset<AudioClip> ShutoffSound;
  LayerMask Mask;
  FanMode Mode = FanMode::Fan;

  bool IsFan() const { return Mode == FanMode::Fan; }
  /// Of the blades, in radians per second.
  float SpinSpeed() const { return spinSpeed; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);
  /// Starts or stops the hum as `Activated` says.
  void UpdateSounds();

 private:
  void Blow(Vec2 direction, float length, float charge);
  void Hover(Vec2 direction, float length, float charge);
  void Batter(float charge);
  void SetBladeOrder();

  Ref<game::PhysicalBehaviour> body;
  float spinSpeed = 0;
  float clock = 0;      // radians turned
  float flipClock = 0;  // radians since the blades last changed places
  bool flipped = false;
  bool humming = false;
  std::vector<Ref<PhysicalBehaviour>> pushed;
};

}  // namespace game

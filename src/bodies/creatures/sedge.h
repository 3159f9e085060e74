#pragma once

// The Sedge: a creature that spits its acid blood at what lives around it, and whose eyes wander.

#include <vector>

#include "core/no_collide.h"
#include "core/prelude.h"
#include "engine/math/bounds.h"
#include "engine/physics/collision.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class LimbBehaviour;

/// On the limb that spits. Now and then it picks something in range, and spits at it if that is alive, is
/// not a Sedge, and can see it.
class SedgeDroolingBehaviour : public Component {
 public:
  /// Physics steps between looks around.
  static constexpr int kLookInterval = 30;
  static constexpr int kSearchLimit = 32;

  /// The drool, which runs while the Sedge lives.
  Ref<engine::ParticleSystem> ParticleSystem;
  Ref<game::LimbBehaviour> LimbBehaviour;
  /// What it looks for, and what its sight is stopped by.
  LayerMask CanSee;
  Asset<Prefab> Projectile;
  std::vector<Asset<AudioClip>> FireClip;
  /// World units: how far it looks and sees.
  float Range = 8;
  /// Impulse per unit of distance to the target.
  float Force = 0.2f;

  void OnPhysicsStep() override;

  void AttackNearby();
  /// `direction` is a unit vector; the impulse is `direction` times `force`.
  void Fire(Vec2 direction, float force);

 private:
  int step = 0;
  bool isAlive = false;
};

/// A glob of spit. It hurts the limb it hits, may poison it, and splashes on whatever it meets.
/// What it passes through on the way out stops passing through it when it is gone.
class SedgeProjectileBehaviour : public IgnoredPairsOwner {
 public:
  float Damage = 5;
  Ref<engine::Rigidbody> Rigidbody;
  Asset<Prefab> DisperseEffect;
  /// That a hit on a limb of flesh puts Sedge blood into it.
  float AcidChance = 0.2f;

  /// Lets it pass through these until it is gone.
  void PassThrough(std::span<const Ref<Collider>> colliders);
  void OnCollisionEnter2D(const Collision& collision);

 private:
  bool spent = false;
};

/// An eye on a Sedge limb: it jumps about a rectangle of its limb, and twitches between jumps.
class SedgeEyeBehaviour : public Component {
 public:
  /// In the parent's own space.
  Bounds Container;
  Ref<game::LimbBehaviour> Limb;
  Ref<SpriteRenderer> Renderer;
  float SmallRandomRadius = 0.02f;
  /// Seconds between jumps, and between twitches.
  Vec2 LargeRange{0.7f, 1};
  Vec2 SmallRange{0.7f, 1};

  void OnCreate() override;
  void OnFrame() override;

 private:
  float largeInterval = 0;
  float smallInterval = 0;
  float largeTimer = 0;
  float smallTimer = 0;
  bool isRendering = true;
};

}  // namespace game

#pragma once

#include "core/prelude.h"

namespace game {

/// Sets off blasts. Each has done all its harm when the call returns; only sound and shrapnel follow later.
class ExplosionCreator {
 public:
  enum class EffectSize { Medium, Small, Large };

  struct ExplosionParameters {
    /// Evenly spaced over the full circle.
    uint32_t FragmentationRayCount = 0;
    Vec2 Position{};
    /// How far a fragment flies.
    float Range = 0;
    /// The impulse of each fragment, at any distance. Also scales its wound and the camera's shake.
    float FragmentForce = 0;
    bool CreateParticlesAndSound = false;
    ExplosionCreator::EffectSize EffectSize = ExplosionCreator::EffectSize::Medium;
    /// For each fragment that strikes a limb.
    float DismemberChance = 0;
    int BallisticShrapnelCount = 0;

    bool LargeExplosionParticles() const { return EffectSize == ExplosionCreator::EffectSize::Large; }
    void SetLargeExplosionParticles(bool large) { EffectSize = LargeOrMedium(large); }
  };

  /// The usual entry: a fragmentation blast, with the effect that suits water if it is in water.
  static void Explode(const ExplosionParameters& ex);
  /// The same, with everything derived from the fragments' force.
  static void Explode(Vec2 center, float force);
  static void CreateExplosionWithWater(bool isUnderWater, ExplosionParameters ex, bool doSplash = true);

  /// Shake, effect, fragments, blast marks and shrapnel, regardless of water.
  static void CreateFragmentationExplosion(const ExplosionParameters& ex);
  /// One fragment, `index / rayCount` of a turn anticlockwise from the x axis. It stops at the first
  /// collider.
  static void FragmentationRay(uint32_t index, uint32_t rayCount, Vec2 position, float range,
                               float fragmentForce, float dismemberChance);
  /// Pushes the loose bodies in range away, through walls too. The weaker it is, the more of them it
  /// breaks; from a force of 9, none.
  static void CreatePulseExplosion(Vec2 position, float force, float range, bool soundAndEffects,
                                   bool breakObjects = true);
  static void CreateUnderwaterExplosionEffect(const ExplosionParameters& ex, bool doSplash = true);

  static Asset<Prefab> GetEffectPrefabForSize(EffectSize size);
  static constexpr EffectSize LargeOrMedium(bool large) {
    return large ? EffectSize::Large : EffectSize::Medium;
  }

  // Older forms, which mods may use. The water's level is found anew.

  static void CreateExplosionWithWater(bool isUnderWater, float /*waterSurfaceLevel*/,
                                       const ExplosionParameters& ex, bool doSplash = true) {
    CreateExplosionWithWater(isUnderWater, ex, doSplash);
  }
  static void CreateUnderwaterExplosionEffect(float /*waterSurfaceLevel*/, const ExplosionParameters& ex,
                                              bool doSplash = true) {
    CreateUnderwaterExplosionEffect(ex, doSplash);
  }
  static void CreateFragmentationExplosion(uint32_t rayCount, Vec2 position, float range, float fragmentForce,
                                           bool particleAndSound, bool big = false,
                                           float dismemberChance = 0) {
    CreateFragmentationExplosion(
        {rayCount, position, range, fragmentForce, particleAndSound, LargeOrMedium(big), dismemberChance});
  }
};

}  // namespace game

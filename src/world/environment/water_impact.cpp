/*
 * Answers a shot by spawning the splash effect at the hit point, turning it along the surface
 * normal, and scaling its sound and particles by the root of the damage.
 */
#include "world/environment/water_impact.h"

#include <cmath>

#include "core/messages.h"
#include "core/pools/object_pool.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr float kStrengthPerRootDamage = 0.9f;
constexpr float kSplashRadius = 0.01f;
constexpr float kSplashSize = 0.15f;
constexpr float kSplashSizeSpread = 1.4f;  // the size is multiplied by 1 up to this

}  // namespace

COMPONENT(WaterImpactBehaviour) {
  type.Authored(FIELDS(Splash, VolumeDenominator, AffectVolume));
  type.Receives<msg::Shot>(&Self::Shot);
}

void WaterImpactBehaviour::Shot(const game::Shot& shot) {
  if (!Splash) return;
  const Ref<GameObject> splash = SpawnEffect(Splash, shot.point);
  if (!splash) return;
  // The absolute value keeps the splash from pointing down: a normal of (0.6, -0.8) gives an up
  // direction of (0.6, 0.8).
  splash->SetUp({shot.normal.x, std::abs(shot.normal.y)});

  // The root tames heavy shots: damage 25 gives 4.5 and damage 100 gives only 9, or volumes of
  // 0.18 and 0.36 with the default denominator. Negative damage counts as 0, since its root would
  // be NaN.
  const float strength = kStrengthPerRootDamage * std::sqrt(Max(shot.damage, 0));
  if (AffectVolume && VolumeDenominator != 0) {
    if (const Ref<AudioSource> sound = splash->GetComponentInChildren<AudioSource>())
      sound->volume = strength / VolumeDenominator;
  }
  for (const Ref<ParticleSystem> particles : splash->GetComponentsInChildren<ParticleSystem>()) {
    particles->radius = kSplashRadius;
    particles->size.ScaleTo(kSplashSize * Random::Range(1, kSplashSizeSpread));
    particles->speed.ScaleTo(strength);
  }
}

}  // namespace game

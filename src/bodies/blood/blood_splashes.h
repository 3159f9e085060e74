#pragma once

// One-shot effects that take the colour of whatever was hit.

#include <vector>

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class FancyBloodSplatController;

/// On the effect of a shot into something that bleeds.
class BloodImpactBehaviour : public Component {
 public:
  /// Its layers, for mods that restyle them.
  Ref<ParticleSystem> MainSystem, Debris, Debris2, Trail, UnderWaterPuff;
  /// The layers that take the colour.
  std::vector<Ref<ParticleSystem>> ParticleSystemsToAdjust;
  Ref<game::FancyBloodSplatController> FancyBloodSplatController;

  /// The alpha is always 0.4.
  void SetColor(Color colour);
};

/// On the burst of a crushed limb.
class BloodExplosionBehaviour : public Component {
 public:
  Ref<ParticleSystem> Debris1, Debris2, ExtraChunks;
  Ref<game::FancyBloodSplatController> FancyBloodSplatController;

  void SetColor(Color colour);
};

/// Gives an object that is no limb a colour to bleed when it is shot.
class PseudoBloodImpactHelper : public Component {
 public:
  engine::Color Color = colors::kWhite;

  void OnImpactCreated(Ref<GameObject> impact) const;
};

/// Markers that old templates and mods may carry. They do nothing.
class DrippingBloodController : public Component {};
class FancyTextureBleedingBehaviour : public Component {};

}  // namespace game

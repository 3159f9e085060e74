#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// The splash of a broken old syringe: it poisons every living limb within `Radius`, or activates the
/// poison again that a limb has already. Androids are spared. Obsolete, like the syringe.
class OldSyringeExplosionBehaviour : public Component {
 public:
  /// Set by the effect's template.
  float Radius = 1;
  /// Set by the syringe, before the first frame: a class derived from `PoisonSpreadBehaviour`.
  const TypeInfo* PoisonType = nullptr;
  std::vector<float> Fingerprint;
  engine::Color Colour = colors::kWhite;
  /// The layers that take on `Colour`.
  std::vector<Ref<ParticleSystem>> Tinted;

  void OnFirstFrame() override;

  /// Colliders beyond these are left alone.
  static constexpr int kMostColliders = 256;
};

}  // namespace game

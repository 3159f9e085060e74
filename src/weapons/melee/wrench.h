#pragma once

#include "core/prelude.h"

namespace engine {
struct Collision;
}

namespace game {

class LimbBehaviour;

/// Mends the machines and androids that it strikes.
class WrenchBehaviour : public Component {
 public:
  float MinImpulse = 3;
  /// The share of an android limb's lost health that a blow gives back.
  float HealingPower = 0.2f;
  /// Taken off the intensity of each of its wounds.
  float DamagePointHealingPower = 0.2f;
  /// Nothing reads it.
  float BulletHoleHealingPower = 0.2f;
  /// The share of its charring that a blow removes.
  float BurnProgressHealingPower = 0.2f;

  void OnCollisionEnter2D(const Collision& collision);

 private:
  void Mend(LimbBehaviour& limb) const;
};

}  // namespace game

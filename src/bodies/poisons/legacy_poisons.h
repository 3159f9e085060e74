#pragma once

// The poisons that old syringes leave in a limb. Each acts on the limb it sits on, androids included.

#include "bodies/poisons/poison_spread.h"

namespace game {

/// Eats the limb to the bone within about ten seconds. Sedge flesh resists it.
class AcidPoison : public PoisonSpreadBehaviour {
 public:
  float SpreadSpeed() const override { return 5; }
  float Lifespan() const override { return 60; }
  void Activate() override;

 private:
  Routine Corrode();
};

/// Wakes the person up, if it reaches the head.
class AdrenalinePoison : public PoisonSpreadBehaviour {
 public:
  float SpreadSpeed() const override { return 20; }
  void Activate() override;
};

class BoneBreakingPoison : public PoisonSpreadBehaviour {
 public:
  void Activate() override;
};

class CoagulationPoison : public PoisonSpreadBehaviour {
 public:
  void Activate() override;
};

/// Stops the heart.
class DeathPoison : public PoisonSpreadBehaviour {
 public:
  float SpreadSpeed() const override { return 10; }
  void Activate() override;
};

/// Locks the joints.
class FreezePoison : public PoisonSpreadBehaviour {
 public:
  void Activate() override;
};

class KnockoutPoison : public PoisonSpreadBehaviour {
 public:
  void Activate() override;
};

class UltraStrengthPoison : public PoisonSpreadBehaviour {
 public:
  float SpreadSpeed() const override { return 1.4f; }
  void Activate() override;
};

/// Raises the limb as a zombie's, and, once it reaches the head, the person.
class ZombiePoison : public PoisonSpreadBehaviour {
 public:
  /// Tops up the limb's own blood.
  bool FillBlood = true;

  float SpreadSpeed() const override { return 500; }
  void Activate() override;
};

class SlowZombiePoison : public ZombiePoison {
 public:
  float SpreadSpeed() const override { return 1; }
};

/// Heals the limb, and lets burns, wounds, rot and acid fade.
class LifePoison : public PoisonSpreadBehaviour {
 public:
  void Activate() override;

 private:
  Routine FadeBurns();
  Routine FadeWounds();
  Routine FadeRot();
  Routine FadeAcid();
};

/// Changes the limb in thirty-two ways, each by its next fingerprint value, so that no two activations
/// are alike.
class PinkPoison : public PoisonSpreadBehaviour {
 public:
  float SpreadSpeed() const override { return 1.4f; }
  void Activate() override { ApplyFingerprintEffects(); }
  /// Does nothing without a fingerprint.
  void ApplyFingerprintEffects();
};

}  // namespace game

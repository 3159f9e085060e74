#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class CirculationBehaviour;
class LimbBehaviour;

/// The older form of a substance: a component on a limb's object that acts when it starts, spreads once
/// along the blood vessels to the limbs next to it, and goes away when its lifespan is over. Obsolete: the
/// game's own liquids travel in the blood instead, and only saved objects still carry these.
class PoisonSpreadBehaviour : public Component {
 public:
  bool Spreads = true;
  /// Set by whoever attaches the poison.
  Ref<LimbBehaviour> Limb;
  /// Game seconds since it started.
  float LifeTime = 0;
  bool HasSpread = false;
  /// Values in -1..1, shared with the syringe and every poison spread from it.
  std::vector<float> Fingerprint;

  /// Spreads per second: it spreads once this many times a second has passed.
  virtual float SpreadSpeed() const { return 1; }
  virtual float Lifespan() const { return 5; }  // seconds
  virtual bool AllowMultipleActivations() const { return true; }
  /// What it does to `Limb`. Runs on its first frame, and again each time it is activated anew.
  virtual void Activate() = 0;
  /// Told of each poison that this one has spread to.
  virtual void OnPoisonOther(PoisonSpreadBehaviour& /*spread*/) {}

  void OnFirstFrame() override;
  void OnFrame() override;

  /// The next value, going round the fingerprint. The fingerprint must not be empty.
  float GetFingerprintValue();
  /// Gives `limb` a poison of class `type`, unless it has one already (of that class or one derived from it),
  /// which is then activated again if it allows that. Gives the new poison, or null.
  static Ref<PoisonSpreadBehaviour> Poison(LimbBehaviour& limb, const TypeInfo& type,
                                           const std::vector<float>& fingerprint);

 private:
  void Spread();
  void Reach(const CirculationBehaviour& circulation);

  int fingerprintPosition = 0;
};

}  // namespace game

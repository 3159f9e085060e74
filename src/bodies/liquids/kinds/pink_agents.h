#pragma once

// What a pink syringe may hold. They all look the same. Each agent makes one random change to the limb
// that it enters, and none of them touches an android.

#include "bodies/liquids/liquid.h"

namespace game {

inline constexpr Color PinkSyringeColor{1, 0.4196079f, 0.7944902f};
/// The least mass that a pink substance leaves a limb: about a seventh of a grown man's forearm, so that
/// the solver keeps its joints together.
inline constexpr float kLeastPoisonedLimbMass = 0.02f;

/// Acts once, as it enters a limb, and then wears off.
class PinkAgent : public TemporaryBodyLiquid {
 public:
  bool ShouldCallOnEnterEveryUpdate() const override { return false; }

 protected:
  explicit PinkAgent(std::string displayName)
      : TemporaryBodyLiquid(PinkSyringeColor, std::move(displayName)) {}
};

/// Fills the syringe, and does nothing.
class PinkDormantLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "INERT PINK LIQUID";

  PinkDormantLiquid() : TemporaryBodyLiquid(PinkSyringeColor, "Inert pink liquid") {}
};

class VestibularPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "VESTIBULAR POISON";

  VestibularPoison() : PinkAgent("Vestibular poison") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class MusclePoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "MUSCLE POISON";

  MusclePoison() : PinkAgent("Muscle poison") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class NumbingPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "NUMBING POISON";

  NumbingPoison() : PinkAgent("Numbing poison") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class ReflectionPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "MIRRORISING AGENT";

  ReflectionPoison() : PinkAgent("Mirrorising agent") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class TransparencyPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "TRANSPARENCY AGENT";

  TransparencyPoison() : PinkAgent("Transparency agent") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class MassManipulationPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "MASS AGENT";

  MassManipulationPoison() : PinkAgent("Mass agent") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class ExplosionPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "EXPLOSION POISON";

  ExplosionPoison() : PinkAgent("Explosion poison") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class CrushingPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "CRUSHING POISON";

  CrushingPoison() : PinkAgent("Crushing poison") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class DurabilitySerum : public PinkAgent {
 public:
  static constexpr std::string_view ID = "DURABILITY SERUM";

  DurabilitySerum() : PinkAgent("Durability serum") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class RegenerationSerum : public PinkAgent {
 public:
  static constexpr std::string_view ID = "REGENERATION SERUM";

  RegenerationSerum() : PinkAgent("Regeneration serum") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class SizeManipulationPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "DISTORTION POISON";

  SizeManipulationPoison() : PinkAgent("Distortion poison") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class CirculationPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "CIRCULATION POISON";

  CirculationPoison() : PinkAgent("Circulation poison") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class CombustionAgent : public Liquid {
 public:
  static constexpr std::string_view ID = "COMBUSTION AGENT";

  CombustionAgent() : Liquid(PinkSyringeColor, "Combustion agent") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
  /// Heats the limb that holds it, every second, for as long as it is there.
  void OnUpdate(BloodContainer& container) const override;
};

class MuscleEnhancementSerum : public PinkAgent {
 public:
  static constexpr std::string_view ID = "ENHANCING SERUM";

  MuscleEnhancementSerum() : PinkAgent("Enhancing serum") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class TissueDeconstructionAgent : public PinkAgent {
 public:
  static constexpr std::string_view ID = "TISSUE DECONSTRUCTION AGENT";

  TissueDeconstructionAgent() : PinkAgent("Tissue deconstruction agent") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

}  // namespace game

#pragma once

// What a pink syringe may hold. They all look the same.

#include "bodies/liquids/liquid.h"

namespace game {

inline constexpr Color PinkSyringeColor{1, 0.4196079f, 0.7944902f};

/// Acts once, as it enters a limb, and then wears off.
class PinkAgent : public TemporaryBodyLiquid {
 public:
  bool ShouldCallOnEnterEveryUpdate() const override { return false; }

 protected:
  explicit PinkAgent(std::string displayName)
      : TemporaryBodyLiquid(PinkSyringeColor, std::move(displayName)) {}
};

class PinkDormantLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "INERT PINK LIQUID";

  PinkDormantLiquid() : TemporaryBodyLiquid(PinkSyringeColor, "Inert pink liquid") {}
};

class VestibularPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "VESTIBULAR POISON";

  VestibularPoison() : PinkAgent("Vestibular poison") {}
};

class MusclePoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "MUSCLE POISON";

  MusclePoison() : PinkAgent("Muscle poison") {}
};

class NumbingPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "NUMBING POISON";

  NumbingPoison() : PinkAgent("Numbing poison") {}
};

class ReflectionPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "MIRRORISING AGENT";

  ReflectionPoison() : PinkAgent("Mirrorising agent") {}
};

class TransparencyPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "TRANSPARENCY AGENT";

  TransparencyPoison() : PinkAgent("Transparency agent") {}
};

class MassManipulationPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "MASS AGENT";

  MassManipulationPoison() : PinkAgent("Mass agent") {}
};

class ExplosionPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "EXPLOSION POISON";

  ExplosionPoison() : PinkAgent("Explosion poison") {}
};

class CrushingPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "CRUSHING POISON";

  CrushingPoison() : PinkAgent("Crushing poison") {}
};

class DurabilitySerum : public PinkAgent {
 public:
  static constexpr std::string_view ID = "DURABILITY SERUM";

  DurabilitySerum() : PinkAgent("Durability serum") {}
};

class RegenerationSerum : public PinkAgent {
 public:
  static constexpr std::string_view ID = "REGENERATION SERUM";

  RegenerationSerum() : PinkAgent("Regeneration serum") {}
};

class SizeManipulationPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "DISTORTION POISON";

  SizeManipulationPoison() : PinkAgent("Distortion poison") {}
};

class CirculationPoison : public PinkAgent {
 public:
  static constexpr std::string_view ID = "CIRCULATION POISON";

  CirculationPoison() : PinkAgent("Circulation poison") {}
};

class CombustionAgent : public Liquid {
 public:
  static constexpr std::string_view ID = "COMBUSTION AGENT";

  CombustionAgent() : Liquid(PinkSyringeColor, "Combustion agent") {}
};

class MuscleEnhancementSerum : public PinkAgent {
 public:
  static constexpr std::string_view ID = "ENHANCING SERUM";

  MuscleEnhancementSerum() : PinkAgent("Enhancing serum") {}
};

class TissueDeconstructionAgent : public PinkAgent {
 public:
  static constexpr std::string_view ID = "TISSUE DECONSTRUCTION AGENT";

  TissueDeconstructionAgent() : PinkAgent("Tissue deconstruction agent") {}
};

}  // namespace game

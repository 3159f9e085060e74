/*
 * Declares liquid kinds that act through two hooks: one as the kind enters a limb, one as the
 * container holding it updates. Most derive from TemporaryBodyLiquid, and their own updates run
 * its step before adding their effect. Each constructor hands a colour and a display name to the
 * base, while the ID stands apart from that name and may differ from it.
 */
#pragma once

// The serums and poisons that each come in a syringe of their own. They act only in a limb's circulation; in
// a syringe or a flask they do nothing and keep.

#include "bodies/liquids/liquid.h"

namespace game {

// Blood is refilled only when less than 0.1 units is left. The mind wakes only if the agent enters
// the head.
class ZombiePoisonLiquid : public Liquid {
 public:
  static constexpr std::string_view ID = "REANIMATION AGENT";

  ZombiePoisonLiquid() : Liquid({0.8835177f, 1, 0.7122642f}, "Reanimation agent") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

// Numbness clears in any flesh limb, but the person is roused only through the head. An amount of
// 0.001 gives a strength of 0.45.
class AdrenalineLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "ADRENALINE";

  AdrenalineLiquid() : TemporaryBodyLiquid({0.45f, 0.27f, 0.77f}, "Adrenaline") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
};

// Each update rolls for a break: 0.002 units give a chance of 0.5, and from 0.004 it is 1.
class BoneEatingLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "BONE EATING POISON";

  BoneEatingLiquid() : TemporaryBodyLiquid({1, 0.55f, 0.22f}, "Bone eating poison") {}
  void OnUpdate(BloodContainer& container) const override;
};

class CoagulationLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "COAGULATION SERUM";

  CoagulationLiquid() : TemporaryBodyLiquid({1, 1, 0}, "Coagulation serum") {}
  void OnUpdate(BloodContainer& container) const override;
};

// The amount is never read, so a trace does as much as a full syringe.
class InstantDeathPoisonLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "INSTANT DEATH POISON";

  InstantDeathPoisonLiquid() : TemporaryBodyLiquid({1, 0.65f, 0.63f}, "Instant death poison") {}
  void OnUpdate(BloodContainer& container) const override;
};

class FreezePoisonLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "FREEZE POISON";

  FreezePoisonLiquid() : TemporaryBodyLiquid({0.8f, 1, 1}, "Joint lock poison") {}
  void OnUpdate(BloodContainer& container) const override;
};

// Strength sets a ceiling on consciousness: 0.001 units give 0.35, so the head allows at most
// 0.65.
class KnockoutPoisonLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "KNOCKOUT POISON";

  KnockoutPoisonLiquid() : TemporaryBodyLiquid({0.68f, 0.62f, 0.541f}, "Knockout poison") {}
  void OnUpdate(BloodContainer& container) const override;
};

class LifeSerumLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "LIFE SERUM";

  LifeSerumLiquid() : TemporaryBodyLiquid({0.6745283f, 1, 0.7830077f}, "Life serum") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

// Entries compound: after two, vitality is at a hundredth of its start, while base strength stops
// at 15.
class UltraStrengthSerumLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "ULTRA STRENGTH SERUM";

  UltraStrengthSerumLiquid() : TemporaryBodyLiquid({0.7604228f, 0.7137255f, 1}, "Ultra strength serum") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class MendingSerum : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "MENDING SERUM";

  MendingSerum() : TemporaryBodyLiquid({0, 0.67f, 0.5f}, "Mending serum") {}
  float RemovalChancePerSecond() const override { return 0.64f; }
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

class WaterBreathingSerum : public Liquid {
 public:
  static constexpr std::string_view ID = "WATER BREATHING SERUM";

  WaterBreathingSerum() : Liquid({0.21f, 0.57f, 0.96f}, "Water breathing serum") {}
  void OnUpdate(BloodContainer& container) const override;
};

class PainKillerLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "PAIN KILLER";

  PainKillerLiquid() : TemporaryBodyLiquid({0.71f, 0.75f, 0.65f, 0.1f}, "Painkiller") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
};

}  // namespace game

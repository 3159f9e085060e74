/*
 * Declares one final class for each syringe, which differ only in what `GetLiquidID` returns. None
 * adds state or overrides another hook, so filling, transfer, leaping and bursting are all
 * inherited from `SyringeBehaviour`. A new kind needs a class here with that override, since it is
 * pure virtual in the base, and a registration in the source file.
 */
#pragma once

// The syringes of the catalog. Each but the empty one is filled with one kind when it is spawned.

#include "bodies/syringes/syringe_behaviour.h"

namespace game {

class AcidSyringe final : public SyringeBehaviour {
 public:
  // The optional holds a value here, as in the other filled syringes; only the empty one returns
  // none.
  std::optional<std::string_view> GetLiquidID() const override;
};

class AdrenalineSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class BoneEatingPoisonSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class CoagulationSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class DeathSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class FreezeSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class KnockoutSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class LifeSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class MendingSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class PainKillerSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class UltraStrengthSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class WaterBreathingSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

class ZombieSyringe final : public SyringeBehaviour {
 public:
  std::optional<std::string_view> GetLiquidID() const override;
};

/// Fills only by pulling, or through a conduit.
class EmptySyringe final : public SyringeBehaviour {
 public:
  // An empty optional says that there is no kind at all, which differs from an identifier that
  // holds no text.
  std::optional<std::string_view> GetLiquidID() const override { return std::nullopt; }
};

}  // namespace game

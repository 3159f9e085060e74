/*
 * Registers the concrete syringes as components and gives each filled one the registry identifier
 * of its liquid. The base class has the shared behaviour and declares `GetLiquidID` as a virtual,
 * so this is where a syringe is tied to its contents. The registrations have empty bodies because
 * these classes add no fields to author.
 */
#include "bodies/syringes/syringes.h"

#include "bodies/liquids/kinds/bloods.h"
#include "bodies/liquids/kinds/drugs.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(AcidSyringe) {}
// The result is a view of the liquid's own constant, not a copy, so that text must outlive
// whatever a caller keeps.
std::optional<std::string_view> AcidSyringe::GetLiquidID() const { return AcidLiquid::ID; }

COMPONENT(AdrenalineSyringe) {}
std::optional<std::string_view> AdrenalineSyringe::GetLiquidID() const { return AdrenalineLiquid::ID; }

COMPONENT(BoneEatingPoisonSyringe) {}
std::optional<std::string_view> BoneEatingPoisonSyringe::GetLiquidID() const { return BoneEatingLiquid::ID; }

COMPONENT(CoagulationSyringe) {}
std::optional<std::string_view> CoagulationSyringe::GetLiquidID() const { return CoagulationLiquid::ID; }

COMPONENT(DeathSyringe) {}
std::optional<std::string_view> DeathSyringe::GetLiquidID() const { return InstantDeathPoisonLiquid::ID; }

COMPONENT(FreezeSyringe) {}
std::optional<std::string_view> FreezeSyringe::GetLiquidID() const { return FreezePoisonLiquid::ID; }

COMPONENT(KnockoutSyringe) {}
std::optional<std::string_view> KnockoutSyringe::GetLiquidID() const { return KnockoutPoisonLiquid::ID; }

COMPONENT(LifeSyringe) {}
std::optional<std::string_view> LifeSyringe::GetLiquidID() const { return LifeSerumLiquid::ID; }

COMPONENT(MendingSyringe) {}
std::optional<std::string_view> MendingSyringe::GetLiquidID() const { return MendingSerum::ID; }

COMPONENT(PainKillerSyringe) {}
std::optional<std::string_view> PainKillerSyringe::GetLiquidID() const { return PainKillerLiquid::ID; }

COMPONENT(UltraStrengthSyringe) {}
std::optional<std::string_view> UltraStrengthSyringe::GetLiquidID() const {
  return UltraStrengthSerumLiquid::ID;
}

COMPONENT(WaterBreathingSyringe) {}
std::optional<std::string_view> WaterBreathingSyringe::GetLiquidID() const { return WaterBreathingSerum::ID; }

COMPONENT(ZombieSyringe) {}
std::optional<std::string_view> ZombieSyringe::GetLiquidID() const { return ZombiePoisonLiquid::ID; }

// Its `GetLiquidID` is inline in the header, so only the registration is needed here.
COMPONENT(EmptySyringe) {}

}  // namespace game

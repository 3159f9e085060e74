/*
 * Keeps a canister's label and buoyancy in step with its contents. Each frame sets the buoyancy
 * from the fill and counts time towards the next rewrite of the label. Liquids entering or leaving
 * rewrite it at once, and every rewrite goes through UpdateText, which restarts the count.
 */
#include "bodies/liquids/containers/liquid_canister.h"

#include <cmath>

#include <fmt/format.h>
#include "bodies/liquids/liquid.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/text.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/world_text.h"

namespace game {
namespace {

/// In single precision, so that 70 units read 25 L, as 70 / 2.8 should.
constexpr float kLitresPerUnit = 0.35714287f;

// Rounds up, so a small remainder does not read as 0: 1 unit is about 0.36 L and shows as 1.
int Litres(float units) { return static_cast<int>(std::ceil(units * kLitresPerUnit)); }

std::string OneLine(std::string text) {
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
    text.replace(at, 1, " ");
  return text;
}

}  // namespace

COMPONENT(LiquidCanisterBehaviour) {
  type.Saved(FIELDS(Capacity, TextUpdateFrequency));
  type.Authored(FIELDS(BuoyancyResponseCurve, Text, phys));
  type.Runtime(FIELDS(t));
  type.Operations(METHODS(UpdateText));
}

void LiquidCanisterBehaviour::OnFirstFrame() {
  if (!phys) phys = PhysicalBehaviour::Of(object);
  UpdateText();
}

void LiquidCanisterBehaviour::OnFrame() {
  BloodContainer::OnFrame();
  t += Time::Delta();
  if (phys) phys->BuoyancyModifier = 1 - BuoyancyResponseCurve.Evaluate(ScaledLiquidAmount());
  if (t > 1 / TextUpdateFrequency) UpdateText();
}

void LiquidCanisterBehaviour::UpdateText() {
  t = 0;
  if (Text) Text->SetText(FormatContents(LiquidDistribution(), TotalLiquidAmount(), Capacity));
}

std::string LiquidCanisterBehaviour::FormatContents(const Entries& liquids, float total, float capacity) {
  if (liquids.empty()) return "<i>(empty)</i>";
  // Capped after rounding, so an amount slightly over the capacity still reads as full: 71 of 70
  // units gives 25L / 25L.
  const std::string figures =
      fmt::format("{}L / {}L", Min(Litres(total), Litres(capacity)), Litres(capacity));
  if (liquids.size() > 1) return "<i>Mixture</i>\n" + figures;
  // The name must stay on one line, above the figures, and its own markup must not act as
  // formatting.
  const std::string name = Utils::EscapeRichText(OneLine(liquids.front().liquid->GetDisplayName()));
  return "<i>" + name + "</i>\n" + figures;
}

void LiquidCanisterBehaviour::OnLiquidEnter(const Liquid& type) {
  BloodContainer::OnLiquidEnter(type);
  UpdateText();
}

void LiquidCanisterBehaviour::OnLiquidExit(const Liquid& type) {
  BloodContainer::OnLiquidExit(type);
  UpdateText();
}

}  // namespace game

/*
 * Holds the list of mixing recipes and applies them to a holder, one after another. A recipe is
 * passed over if a kind in it is not registered, if the holder has none of its first source, or if
 * its filter refuses the holder.
 */
#include "bodies/liquids/liquid_recipes.h"

#include <algorithm>

#include "bodies/liquids/blood_container.h"
#include "bodies/liquids/liquid.h"
#include "core/utils/liquid_mixing.h"

namespace game {
namespace {

struct RecipeBook {
  std::vector<LiquidMixInstructions> recipes;
};

bool IsOutsideBody(const BloodContainer& container) { return !container.OwningLimb(); }

// An empty source list must fail, since `Mix` reads the first source. `HasLiquid` refuses null
// too, so a recipe whose lookup failed lies idle.
bool IsComplete(const LiquidMixInstructions& recipe) {
  const std::vector<const Liquid*>& sources = recipe.SourceLiquids;
  return !sources.empty() && Liquid::HasLiquid(recipe.TargetLiquid) &&
         std::all_of(sources.begin(), sources.end(), Liquid::HasLiquid);
}

}  // namespace

std::vector<LiquidMixInstructions>& LiquidMixingController::MixInstructions() {
  return Service<RecipeBook>().recipes;
}

void LiquidMixingController::ResetToBuiltInRecipes() {
  const auto kind = Liquid::GetLiquid;
  // Replaces the whole list, appended recipes included. The kinds must be registered by now, or
  // the lookups log errors and give null.
  MixInstructions() = {
      {{kind("TRITIUM"), kind("MENDING SERUM")}, kind("IMMORTALITY SERUM"), 0.01f, IsOutsideBody},
      {{kind("ACID"), kind("MENDING SERUM")}, kind("OSTEOMORPHOSIS AGENT"), 0.05f, IsOutsideBody},
      {{kind("WATER BREATHING SERUM"), kind("TRITIUM")}, kind("EXOTIC LIQUID"), 0.05f},
      {{kind("ADRENALINE"), kind("MENDING SERUM"), kind("INERT LIQUID")}, kind("ENERGY BEVERAGE"), 0.05f},
  };
}

void LiquidMixingController::Mix(BloodContainer& container) {
  // A reference to the list itself, so it stays good when appending moves the elements.
  const std::vector<LiquidMixInstructions>& recipes = MixInstructions();
  // By index: the hooks of what a recipe makes may add recipes.
  for (size_t i = 0; i < recipes.size(); ++i) {  // NOLINT(modernize-loop-convert)
    if (!IsComplete(recipes[i]) || container.GetAmount(recipes[i].SourceLiquids[0]) <= 0) continue;
    // A copy, because the hooks of what it makes may add recipes.
    const LiquidMixInstructions recipe = recipes[i];
    if (recipe.ContainerFilter && !recipe.ContainerFilter(container)) continue;
    // Works on what earlier recipes left: the first two both draw on the mending serum.
    Utils::LiquidMixProcess(container, recipe.SourceLiquids, recipe.TargetLiquid, recipe.RatePerSecond);
  }
}

}  // namespace game

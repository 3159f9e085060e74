#pragma once

#include <functional>
#include <vector>

namespace game {

class BloodContainer;
class Liquid;

/// A recipe: equal amounts of the sources become as much of the target in all.
struct LiquidMixInstructions {
  std::vector<const Liquid*> SourceLiquids;
  const Liquid* TargetLiquid = nullptr;
  /// Of each source. With less than this of any, nothing mixes.
  float RatePerSecond = 0.05f;
  /// If set, it says in which holders the recipe works.
  std::function<bool(const BloodContainer&)> ContainerFilter = {};
};

class LiquidMixingController {
 public:
  /// In the order in which they are tried. What is appended lasts until the next sandbox.
  static std::vector<LiquidMixInstructions>& MixInstructions();
  static void ResetToBuiltInRecipes();
  /// One second's worth of every recipe whose kinds are all registered.
  static void Mix(BloodContainer& container);
};

}  // namespace game

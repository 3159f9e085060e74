#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SpawnableAsset;

/// How dangerous an object looks to a person who acts by itself. People add it to what they see.
class EvalThreat : public Component {
 public:
  // The levels. Those below zero are things to face or fight, those above zero things to flee.
  static constexpr int kPerson = -4;
  static constexpr int kCreature = -3;
  static constexpr int kUnfiredGun = -2;
  static constexpr int kTool = -1;
  static constexpr int kHarmless = 0;
  static constexpr int kDangerous = 1;

  /// Above this speed a vehicle, machine or blade counts as dangerous, in units per second.
  static constexpr float kFastSpeed = 15;
  /// Frames for which something that moved fast stays marked so.
  static constexpr int kFastFrames = 300;

  int threatLevel = kHarmless;
  bool hasShot = false;
  bool tooFaste = false;
  bool nonhuman = false;
  /// The catalog page, as "Melee (Category)"; empty for what is not in the catalog.
  std::string cat;
  int countDown = 0;
  Asset<SpawnableAsset> SA;
  bool aggressive = false;

  void OnCreate() override;
  void OnFrame() override;

  /// Rates the object afresh.
  void Evaluate();
  /// Orders by the size of the level, as the scan sorts.
  static bool CompThreat(const EvalThreat& a, const EvalThreat& b);

 private:
  bool IsFirearm() const { return cat == "Firearms (Category)"; }

  Ref<Rigidbody> rigidbody;
};

}  // namespace game

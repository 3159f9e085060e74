#pragma once

#include "core/prelude.h"
#include "interaction/catalog/spawnable_asset.h"

namespace game {

/// The hidden event: it builds up over `duration`, shaking the camera ever harder and flickering
/// the lamps, then bursts, pulses every body and leaves a hidden item that stays unlocked for good.
class ep final : public Component {
 public:
  Asset<SpawnableAsset> ToSpawn;
  float t = 0;          // 0..1
  float duration = 10;  // seconds

  void OnFrame() override;
  void OnPhysicsStep() override;
  /// Unlocks the item and counts it.
  void Save();

 private:
  static constexpr float kShake = 0.5f;
  static constexpr float kShakeDistanceInfluence = 0.7f;

  void End();
  void Flicker();
};

}  // namespace game

#pragma once

#include <memory>

#include "core/prelude.h"

namespace game {

enum class HapticImpact { Light, Medium, Heavy };

/// What a device shakes with. A desktop usually has nothing, and then nothing happens.
class HapticsController {
 public:
  virtual ~HapticsController() = default;
  virtual void Vibrate() = 0;
  virtual void Impact(HapticImpact strength) = 0;
};

/// Turns the game's few kinds of feedback into vibration patterns. One per scene; interface
/// bindings call it, the game's own code does not.
class VibrationManager final : public Component {
 public:
  static inline Ref<VibrationManager> Current;

  /// Shakes through the first rumbling device that SDL finds, or does nothing.
  static std::unique_ptr<HapticsController> MakeDefaultController();

  /// A medium impact now and another a quarter of a real second later, whatever the time scale.
  void TriggerSelectionImpact();
  /// Light below 1.5, medium between 1.5 and 3, heavy for the rest: exactly 1.5 and negative scales too.
  void TriggerExplosive(float scale);
  void DefaultVibration();

  HapticsController& Controller() { return *controller; }
  void SetController(std::unique_ptr<HapticsController> replacement) { controller = std::move(replacement); }

  void OnCreate() override;

 private:
  static constexpr float kSelectionEchoSeconds = 0.25f;
  static constexpr int kAndroidRepeats = 120;

  Routine SelectionImpact();
  void DefaultVibrationAndroid();

  std::unique_ptr<HapticsController> controller;
};

}  // namespace game

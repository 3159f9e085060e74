#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class WorldText;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Charges for two seconds and then shocks whatever lies under its two pads: a heart that has stopped
/// beats again, and its person comes round with a rush of adrenaline.
class DefibrillatorBehaviour : public Component {
 public:
  static constexpr int MaxCollidersPerPad = 16;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<AudioClip> StandClearClip;
  Asset<AudioClip> AudioIndicator;
  Ref<WorldText> TextScreen;
  Ref<game::PhysicalBehaviour> Pad1;
  Ref<game::PhysicalBehaviour> Pad2;
  /// What the pads can reach.
  LayerMask PadLayer;

  bool IsBusy() const { return busy; }

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Starts a shock, unless one is on its way.
  void Use();

 private:
  Routine Shock();
  void Discharge(game::PhysicalBehaviour& pad);
  void Show(std::string_view text);

  bool busy = false;
};

}  // namespace game

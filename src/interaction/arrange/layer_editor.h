#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Text;
}

namespace game {

class PhysicalBehaviour;
class SerialisedLayerBehaviour;

/// The arrange panel, which floats above the bodies whose drawing order it edits, and the arrange keys.
class LayerEditorController : public Component {
 public:
  static inline Ref<LayerEditorController> Instance;

  /// The panel. Its first four elements with a tooltip are the buttons up, down, front and back.
  Ref<GameObject> Container;
  Ref<Text> LayerDisplay;
  Ref<Text> OrderDisplay;
  Color normalColor = colors::kWhite;
  Color selectedColor = colors::kWhite;
  std::vector<Ref<PhysicalBehaviour>> Targets;

  void OnCreate() override;
  void OnFrame() override;

  static bool IsOpen() { return Instance && Instance->Container->IsActiveSelf(); }
  /// Stays closed unless one of the targets exists.
  void Show();
  void Hide();
  /// Closes it, or opens it on the selection.
  void Toggle();
  void UpdateDisplays();

  // These act on the targets while the panel is open, and else on the selection.
  void BringToFront();
  void SendToBack();
  void MoveLayer(int delta);
  void RawOffsetLayer(bool up);
  void RawOffsetOrder(bool up);

 private:
  void Edit(const std::function<void(SerialisedLayerBehaviour&)>& edit);
  /// Answers false when no target is left.
  bool Follow();
};

}  // namespace game

#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class InputField;
class RectTransform;
class Text;
struct PointerEvent;
}  // namespace engine

namespace game {

/// A rectangle in which the pointer picks a point.
class PickerArea : public Component {
 public:
  /// From (0, 0) at the bottom left to (1, 1). Raised by a press, and by each move while it is held.
  Event<Vec2> OnPick;

  void Pick(const PointerEvent& event);
};

/// The scene's modal colour picker. `Utils::OpenColourInputDialog` is the short way to use it.
class ColorpickerDialogBehaviour : public Component {
 public:
  static inline Ref<ColorpickerDialogBehaviour> Instance;
  static inline bool IsOpen = false;

  Color CurrentColor = colors::kRed;
  Event<Color> OnApply;
  Event<> OnCancel;

  Ref<Text> Title;
  Ref<Text> Description;
  /// Its image's material takes "_Hue".
  Ref<PickerArea> SaturationValueBox;
  Ref<RectTransform> SaturationValueHandle;
  Ref<PickerArea> HueBar;
  Ref<RectTransform> HueHandle;
  Ref<InputField> HexField;
  Ref<Image> Preview;

  void OnCreate() override;
  void OnBeforeDraw() override;
  void OnDestroy() override { Close(); }

  /// Does nothing while it is open.
  void Open(Color initial = colors::kRed);
  void Apply();
  void Cancel();
  void Close();

 private:
  void PickHsv(Vec3 picked);
  void ReadHexField(const std::string& text);
  void WriteHexField();
  void FollowColour();

  /// Kept beside the colour, because a grey has no hue and black no saturation.
  Vec3 hsv;
};

}  // namespace game

#pragma once

#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// Chooses a number between two limits, from left to right.
class Slider : public Selectable {
 public:
  /// Its anchor is stretched over its parent, from the left up to the value.
  Ref<RectTransform> fill;
  /// Travels across its parent, which is also the stretch that the pointer is measured against.
  Ref<RectTransform> handle;
  /// Raised by every change, also one made by code or by new limits.
  Event<float> onValueChanged;

  float MinValue() const { return minValue; }
  void SetMinValue(float limit);
  float MaxValue() const { return maxValue; }
  void SetMaxValue(float limit);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool whole);

  float Value() const { return value; }
  /// It is kept within the limits.
  void SetValue(float wanted);

  bool DragsAtOnce() const override { return true; }
  void OnEnable() override;
  void PointerDrag(const PointerEvent& event);

 protected:
  void OnPointerDown(const PointerEvent& event) override;

 private:
  float Share() const { return InverseLerp(minValue, maxValue, value); }
  float ShareAt(Vec2 position) const;
  void Show();

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  float grip = 0;  // from the handle's place to where it was taken hold of, as a share of the track
};

}  // namespace engine

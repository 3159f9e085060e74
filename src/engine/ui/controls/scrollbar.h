#pragma once

#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A handle in a track. A scroll view keeps its own in step.
class Scrollbar : public Selectable {
 public:
  Axis axis = Axis::Vertical;
  /// Travels within its parent.
  Ref<RectTransform> handle;
  /// Raised by every change, also one made by code.
  Event<float> onValueChanged;

  /// From 0 at the left or bottom to 1 at the right or top.
  float Value() const { return value; }
  void SetValue(float wanted);
  /// Follows a view without raising the event. `share` is how much of the content is in sight.
  void Follow(float position, float share);

  bool DragsAtOnce() const override { return true; }
  void OnEnable() override;
  void PointerDrag(const PointerEvent& event);

 protected:
  void OnPointerDown(const PointerEvent& event) override;

 private:
  const RectTransform& Track() const;
  /// The value that would put the middle of the handle there.
  float ValueAt(Vec2 position) const;
  void Show();

  float value = 1;
  float handleShare = 0.25f;
  float grip = 0;  // from the value to where the handle was taken hold of
};

}  // namespace engine

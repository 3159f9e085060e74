#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

/// The base of the components that work on their object's rectangle. An override of `OnEnable` or
/// `OnDisable` calls its base's first.
class Widget : public Component {
 public:
  /// An object without one gets one that fills its parent.
  RectTransform& Rect() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Says that what it measures or arranges has changed. Harmless at any time, also in a template.
  void MarkLayoutDirty();

  /// The body of a setter whose value has a say in the layout.
  template <class T>
  void ChangeLayout(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
  }

 private:
  mutable Ref<RectTransform> rect;
};

}  // namespace engine
